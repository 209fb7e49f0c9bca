#include "core/ProfileScope.h"
#include "core/ScopedEnv.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/state/Prefs.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nookly {

using nookly::AppModel;

// The whole road with the real scanner and real timers: a home-folder scan of
// a small tree from start() to the results screen, on the event loop.
TEST(ScanEndToEnd, RealScannerFromStartToResults)
{
    TempTree tree;
    tree.file(QStringLiteral("Movies/film.mov"), 200LL << 20);
    tree.file(QStringLiteral("Movies/small.txt"), 4096);
    tree.file(QStringLiteral("code/app/node_modules/x.js"), 1 << 20);
    QTemporaryDir data;
    ScopedEnv xdg("XDG_DATA_HOME", data.path().toLocal8Bit().constData());
    ProfileScope profile(linuxAt(tree.root()));

    nookly::LinuxServices services;
    Prefs prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.set(QStringLiteral("scope"), QStringLiteral("me"));
    AppModel model(services, prefs);
    model.start();
    ASSERT_EQ(model.phase.peek(), AppModel::Phase::scanning);

    double lowest = 0;
    bool fell = false;
    const QDeadlineTimer deadline(60000);
    while (model.phase.peek() == AppModel::Phase::scanning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        fell = fell || model.fraction.peek() < lowest;
        lowest = model.fraction.peek();
    }
    ASSERT_EQ(model.phase.peek(), AppModel::Phase::results);
    EXPECT_FALSE(fell) << "progress never falls";
    EXPECT_EQ(model.fraction.peek(), 1.0);
    ASSERT_TRUE(model.raw.peek());
    EXPECT_EQ(model.raw.peek()->root, tree.root());
    EXPECT_GE(model.raw.peek()->total, 200LL << 20);
    EXPECT_TRUE(model.raw.peek()->sizes.contains(tree.path(QStringLiteral("Movies/film.mov"))));
    EXPECT_FALSE(model.items.peek().isEmpty());
    EXPECT_EQ(QFileInfo(services.lastScanPath()).absoluteFilePath(),
              QFileInfo(data.filePath(QStringLiteral("Nookly/last-scan.json"))).absoluteFilePath());
    EXPECT_TRUE(model.lastScanDate().has_value());
    EXPECT_EQ(model.lastScanAgo(), QStringLiteral("just now"));
    EXPECT_DOUBLE_EQ(prefs.number(QStringLiteral("homeBytes")), double(model.raw.peek()->total));
}

} // namespace nookly
