/*
 * Checks how long a toast set by flash stays, advancing time with the fake services' clock. A
 * different text restarts the wait. The same text again does not: it clears when the first flash's
 * time runs out, which the figures place between 2.99 and 3.01 seconds.
 */
#include "FakeServices.h"
#include "model/AppModel.h"
#include "platform/state/Prefs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nookly {

using nookly::AppModel;

namespace {

struct Fixture : ::testing::Test {
    QTemporaryDir dir;
    FakeServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    AppModel model{services, prefs};
};

} // namespace

using Toast = Fixture;

TEST_F(Toast, AnotherTextOutlivesTheFirstClearing)
{
    model.flash(QStringLiteral("A"));
    services.advance(1);
    model.flash(QStringLiteral("B"));
    services.advance(2.5);
    EXPECT_EQ(model.toast.peek(), QStringLiteral("B"));
    services.advance(0.6);
    EXPECT_EQ(model.toast.peek(), std::nullopt);
}

TEST_F(Toast, TheSameTextAgainGoesWithTheFirstClearing)
{
    model.flash(QStringLiteral("A"));
    services.advance(2);
    model.flash(QStringLiteral("A"));
    services.advance(0.99);
    EXPECT_EQ(model.toast.peek(), QStringLiteral("A"));
    services.advance(0.02);
    EXPECT_EQ(model.toast.peek(), std::nullopt);
}

} // namespace nookly
