/*
 * Checks Prefs, a store of typed values kept in the file its constructor is given. changed is
 * emitted once for each key whose value really differs. text, flag, integer and number read values
 * back, falling back to defaults. Two bindings to one key see each other's writes and wake
 * observers. Values written by one Prefs come back with their types through a second Prefs on the
 * same file.
 */
#include "platform/state/Prefs.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nookly {

TEST(Prefs, ChangesAreSignalledByKeyAndEqualWritesAreSilent)
{
    QTemporaryDir dir;
    Prefs prefs(dir.filePath("nookly.conf"));
    QSignalSpy spy(&prefs, &Prefs::changed);

    prefs.set("theme", "dark");
    // This equal write emits nothing, so the spy holds two signals, not three.
    prefs.set("theme", "dark");
    prefs.set("scope", "me");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "theme");
    EXPECT_EQ(spy.at(1).at(0).toString(), "scope");
    EXPECT_EQ(prefs.text("theme", "auto"), "dark");
    EXPECT_EQ(prefs.text("missing", "auto"), "auto");
}

TEST(Prefs, TwoBindingsToOneKeyFollowEachOther)
{
    QTemporaryDir dir;
    Prefs prefs(dir.filePath("nookly.conf"));
    Binding<QString> settingsView = prefs.bindText("scope", "mac");
    Binding<QString> startView = prefs.bindText("scope", "mac");

    int startRefreshes = 0;
    // Counts refreshes to show that a write through settingsView reaches an observer that only
    // read startView.
    Observer start([&](const Transaction&) { ++startRefreshes; });
    start.track([&] { return startView.get(); });

    EXPECT_EQ(startView.get(), "mac");
    settingsView.set("me");
    EXPECT_EQ(startView.get(), "me");
    // The refresh is posted rather than called directly, so it arrives only once posted events are
    // delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(startRefreshes, 1);

    Binding<bool> others = prefs.bindFlag("others", false);
    others.set(true);
    EXPECT_TRUE(prefs.flag("others"));
}

TEST(Prefs, ValuesSurviveARestartAsTheirTypes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("nookly.conf");
    {
        Prefs first(file);
        first.set("theme", "light");
        first.set("others", true);
        first.set("homeBytes", qint64(123456789012));
        first.set("lastScan-mac", 1765880000.25);
        first.set("scanTotal-me", 0.5);
    }
    Prefs second(file);
    EXPECT_EQ(second.text("theme"), "light");
    EXPECT_TRUE(second.flag("others"));
    EXPECT_EQ(second.integer("homeBytes"), 123456789012);
    EXPECT_DOUBLE_EQ(second.number("lastScan-mac"), 1765880000.25);
    EXPECT_DOUBLE_EQ(second.number("scanTotal-me"), 0.5);

    // The same number written again by the new run changes nothing.
    QSignalSpy spy(&second, &Prefs::changed);
    second.set("scanTotal-me", 0.5);
    second.set("others", true);
    EXPECT_EQ(spy.count(), 0);

    // Text that is no number gives the default rather than zero.
    second.set("scanTotal-mac", "lots");
    // "lots" is stored as text, so both numeric reads give back the -1 passed as the default.
    EXPECT_EQ(second.number("scanTotal-mac", -1), -1);
    EXPECT_EQ(second.integer("scanTotal-mac", -1), -1);
    // theme holds "light", which is not a flag, so the default true comes back.
    EXPECT_EQ(second.flag("theme", true), true);
}

} // namespace nookly
