// The real program on laptop screens under a window manager: its window and
// frame fit the room the desktop leaves, it cannot be made smaller than a
// minimum that fits too, and it reopens where it was left when it quit,
// maximized or not.
#include "JourneySteps.h"
#include "RealProgram.h"
#include "XDisplay.h"
#include "style/TestImages.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

struct Laptop {
    const char* name;
    XDisplay::Desktop desktop;
    const char* theme;
};

// Waits until the window stops moving and changing size; its last place.
QRect settledGeometry(const XDisplay& x, std::uint32_t window)
{
    QRect last = x.geometry(window);
    int still = 0;
    waitUntil([&] {
        const QRect now = x.geometry(window);
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 30;
    }, kHangMs);
    return last;
}

// Waits until the window's inside and frame satisfy `holds`, the place the test
// expects, however slow a busy program is to get there; then until it stops
// changing. Its place.
QRect settledWhere(const XDisplay& x, std::uint32_t window, const std::function<bool(QRect, QRect)>& holds)
{
    waitUntil([&] { return holds(x.geometry(window), x.frameGeometry(window)); }, kHangMs);
    return settledGeometry(x, window);
}

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The whole screen, saved under NOOKLY_TEST_IMAGES as "laptop-<name>-<step>".
void shoot(const XDisplay& x, const Laptop& laptop, const char* step)
{
    const QImage screen = x.grab();
    EXPECT_FALSE(screen.isNull()) << step;
    saveTestImage(screen, QStringLiteral("laptop-%1-%2").arg(QLatin1String(laptop.name), QLatin1String(step)));
}

// Ctrl+Q in the window: the program ends by it, with status 0.
void quitWithKeys(const XDisplay& x, RealProgram& nookly, std::uint32_t window)
{
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    ASSERT_TRUE(nookly.waitForEnd(kHangMs)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nookly.process().exitCode(), 0);
}

// What the program stored for the next run: the window's place, and whether it was maximized.
QRect storedPlace(const RealProgram& nookly)
{
    return QSettings(nookly.settingsFile(), QSettings::IniFormat).value(QStringLiteral("window")).toRect();
}

bool storedMaximized(const RealProgram& nookly)
{
    return QSettings(nookly.settingsFile(), QSettings::IniFormat).value(QStringLiteral("windowMaximized")).toBool();
}

// Whether the frame covers the room from side to side at its top, as a maximized one does.
bool spansRoom(const QRect& frame, const QRect& room)
{
    return frame.topLeft() == room.topLeft() && frame.width() == room.width();
}

void checkLaptop(const Laptop& laptop)
{
    XDisplay x(laptop.desktop);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QRect room = x.workArea();
    ASSERT_EQ(room.top(), laptop.desktop.panel);

    TempTree home;
    // Sizes the map shows boxes for, made in moments.
    constexpr qint64 MiB = 1024 * 1024;
    reserveFile(home.path(QStringLiteral("Videos/holiday.mkv")), 420 * MiB);
    reserveFile(home.path(QStringLiteral("Projects/site/node_modules/pack.tgz")), 160 * MiB);
    reserveFile(home.path(QStringLiteral("Downloads/disk.iso")), 260 * MiB);
    home.file(QStringLiteral("Documents/notes.txt"), 64 * 1024);
    RealProgram nookly(x, home);
    nookly.setSettings({{QStringLiteral("scope"), QStringLiteral("me")},
                        {QStringLiteral("theme"), QString::fromLatin1(laptop.theme)}});

    // The first run: the designed window does not fit, so the window and its
    // frame take the height the desktop leaves, and the designed width where
    // the screen has it.
    ASSERT_TRUE(nookly.start());
    std::uint32_t window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped";
    QRect inside = settledWhere(x, window, [&](QRect now, QRect frame) {
        return room.contains(frame) && frame.height() == room.height() &&
               now.width() == std::min(1280, room.width() - (frame.width() - now.width()));
    });
    QRect frame = x.frameGeometry(window);
    EXPECT_TRUE(room.contains(frame)) << text(frame) << " in " << text(room);
    EXPECT_EQ(frame.height(), room.height()) << text(frame);
    const int sides = frame.width() - inside.width();
    EXPECT_EQ(inside.width(), std::min(1280, room.width() - sides)) << text(inside);
    shoot(x, laptop, "1-start");

    // A scan, started with Ctrl+R: the results fit the same window.
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+r")}));
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(nookly.lastScan()); }, 120000)) << "the scan never ended";
    waitUntil([] { return false; }, 2500); // the results screen fades in: only the picture waits for it
    shoot(x, laptop, "2-results");

    // Made as small as the window manager allows: the minimum, which fits.
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowsize"), QString::number(window), QStringLiteral("400"),
                           QStringLiteral("300")}));
    inside = settledWhere(x, window, [&](QRect now, QRect frame) {
        return frame.height() == room.height() &&
               now.width() == std::min(1120, room.width() - (frame.width() - now.width()));
    });
    frame = x.frameGeometry(window);
    EXPECT_EQ(inside.width(), std::min(1120, room.width() - sides)) << text(inside);
    EXPECT_EQ(frame.height(), room.height()) << text(frame);
    shoot(x, laptop, "3-smallest");

    // Made narrower and moved right as a user would (the height has no room to
    // give), then Ctrl+Q.
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowsize"), QString::number(window), QStringLiteral("1150"),
                           QString::number(inside.height())}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowmove"), QString::number(window), QStringLiteral("60"),
                           QString::number(inside.top())}));
    const QRect asked(QPoint(60, inside.top()), QSize(1150, inside.height()));
    const QRect left = settledWhere(x, window, [&](QRect now, QRect) { return now == asked; });
    EXPECT_EQ(left, asked) << text(left);
    EXPECT_TRUE(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    EXPECT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
    ASSERT_TRUE(nookly.waitForEnd(kHangMs)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(nookly.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nookly.process().exitCode(), 0);
    const QRect stored = QSettings(nookly.settingsFile(), QSettings::IniFormat).value(QStringLiteral("window")).toRect();
    EXPECT_EQ(stored, left) << text(stored) << " for " << text(left);

    // The next run opens where the last one was left.
    ASSERT_TRUE(nookly.start());
    window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped again";
    const QRect reopened = settledWhere(x, window, [&](QRect now, QRect) { return now == left; });
    EXPECT_EQ(reopened, left) << text(reopened) << " after " << text(left);
    shoot(x, laptop, "4-reopened");
    x.requestClose(window);
    EXPECT_TRUE(nookly.waitForEnd(kHangMs)) << "closing did not end the program";
}

} // namespace

TEST(RealWindow, OnA1280x720ScreenTheWindowFitsAndReopensWhereItWasLeft)
{
    checkLaptop({"1280x720-light", {QSize(1280, 720), true, 0}, "light"});
}

TEST(RealWindow, OnA1366x768ScreenWithAPanelTheWindowFitsBelowItAndReopensWhereItWasLeft)
{
    checkLaptop({"1366x768-dark", {QSize(1366, 768), true, 32}, "dark"});
}

TEST(RealWindow, OnA1366x768ScreenAWindowReopenedMaximizedFitsWithItsFrameAndKeepsThePlaceItWasShownAt)
{
    const Laptop laptop{"1366x768-maximized", {QSize(1366, 768), true, 0}, "light"};
    XDisplay x(laptop.desktop);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QRect room = x.workArea();
    TempTree home;
    RealProgram nookly(x, home);
    nookly.setSettings({{QStringLiteral("scope"), QStringLiteral("me")},
                        {QStringLiteral("theme"), QString::fromLatin1(laptop.theme)}});

    // The first run, maximized by the window manager once it has shown, then Ctrl+Q.
    ASSERT_TRUE(nookly.start());
    std::uint32_t window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped";
    const QRect shown = settledWhere(x, window, [&](QRect, QRect frame) {
        return room.contains(frame) && frame.height() == room.height();
    });
    x.setMaximized(window, true);
    const QRect maximized = settledWhere(x, window, [&](QRect, QRect frame) { return frame == room; });
    EXPECT_EQ(x.frameGeometry(window), room) << text(x.frameGeometry(window));
    quitWithKeys(x, nookly, window);
    EXPECT_EQ(storedPlace(nookly), shown) << text(storedPlace(nookly)) << " for " << text(shown);
    EXPECT_TRUE(storedMaximized(nookly));

    // Reopened maximized, as large as the window manager made it before: frame and all on the screen.
    ASSERT_TRUE(nookly.start());
    window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped again";
    const QRect reopened = settledWhere(x, window, [&](QRect, QRect frame) { return spansRoom(frame, room); });
    const QRect frame = x.frameGeometry(window);
    EXPECT_TRUE(room.contains(frame)) << text(frame) << " in " << text(room);
    EXPECT_EQ(reopened, maximized) << text(reopened);
    shoot(x, laptop, "reopened");

    // Restored, it is back where it was shown, and that is the place kept.
    x.setMaximized(window, false);
    const QRect restored = settledWhere(x, window, [&](QRect now, QRect) { return now == shown; });
    EXPECT_EQ(restored, shown) << text(restored);
    EXPECT_TRUE(room.contains(x.frameGeometry(window))) << text(x.frameGeometry(window));
    quitWithKeys(x, nookly, window);
    EXPECT_EQ(storedPlace(nookly), shown) << text(storedPlace(nookly));
    EXPECT_FALSE(storedMaximized(nookly));
}

TEST(RealWindow, OnA1366x768ScreenAMaximizedWindowWhosePlaceUnderItRunsOffTheScreenFitsWhenRestored)
{
    const Laptop laptop{"1366x768-restored", {QSize(1366, 768), true, 0}, "dark"};
    XDisplay x(laptop.desktop);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    const QRect room = x.workArea();
    TempTree home;
    RealProgram nookly(x, home);
    // As an earlier version left them: a place that, framed, runs past the
    // screen's bottom edge, and no frame.
    const QRect offScreen(1, 8, 1280, 760);
    nookly.setSettings({{QStringLiteral("scope"), QStringLiteral("me")},
                        {QStringLiteral("theme"), QString::fromLatin1(laptop.theme)},
                        {QStringLiteral("window"), offScreen},
                        {QStringLiteral("windowMaximized"), true}});

    ASSERT_TRUE(nookly.start());
    std::uint32_t window = nookly.waitForWindow();
    ASSERT_TRUE(window) << "the window never mapped";
    settledWhere(x, window, [&](QRect, QRect frame) { return frame == room; });
    EXPECT_EQ(x.frameGeometry(window), room) << text(x.frameGeometry(window));

    // Restored, it is fitted to the screen with its frame, and that place is kept.
    x.setMaximized(window, false);
    const QRect restored = settledWhere(x, window, [&](QRect now, QRect frame) {
        return now.width() == offScreen.width() && frame != room && room.contains(frame);
    });
    EXPECT_TRUE(room.contains(x.frameGeometry(window))) << text(x.frameGeometry(window)) << " in " << text(room);
    EXPECT_EQ(restored.left(), offScreen.left()) << text(restored);
    shoot(x, laptop, "restored");
    quitWithKeys(x, nookly, window);
    EXPECT_EQ(storedPlace(nookly), restored) << text(storedPlace(nookly)) << " for " << text(restored);
    EXPECT_FALSE(storedMaximized(nookly));
}
