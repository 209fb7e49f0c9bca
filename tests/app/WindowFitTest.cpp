/*
 * Checks fitWindow, frameAround and thickestFrame against tables of screens, frames and saved
 * places. Each fitWindow row compares the geometry, the minimum and whether the saved place was
 * kept, then checks that the framed geometry lies within one of the areas. The last test feeds
 * thickestFrame's result back into fitWindow.
 */
#include "app/window/WindowFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// Rectangles in failures as "x,y wxh" (found by argument lookup: QRect is global).
static void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

using namespace nookly;

namespace {

struct Case {
    const char* what;
    std::optional<QRect> saved;
    QList<QRect> areas;
    QMargins frame;
    WindowFit expected;
};

const QRect kDesk(0, 0, 1920, 1080);
const QRect kLaptop(0, 0, 1366, 768);
const QMargins kTitleBar(0, 30, 0, 0);
const QMargins kThinFrame(4, 28, 4, 4);
// Openbox's on a window of its own size, and on a maximized one.
const QMargins kOpenbox(1, 20, 1, 5);
const QMargins kOpenboxMaximized(0, 19, 0, 0);

} // namespace

// On the 1920 x 1080 desk the window is 1280 x 880 at (1920 - 1280) / 2 = 320 and (1080 - 880) / 2
// = 100. On the 1366 x 768 laptop with a 30-pixel title bar, size and minimum become 768 - 30 =
// 738 high and x becomes 43. Without its Openbox frame, the saved place grows to the 760 minimum;
// its bottom at 20 + 760 = 780 then moves it up to y = 8.
TEST(WindowFit, SizesAndPlacesForEachScreen)
{
    const Case cases[] = {
        {"a large screen: the designed sizes, centred", std::nullopt, {kDesk}, {},
         {QRect(320, 100, 1280, 880), QSize(1120, 760), false}},
        {"a laptop: the height with the title bar fits, the width stays", std::nullopt, {kLaptop}, kTitleBar,
         {QRect(43, 30, 1280, 738), QSize(1120, 738), false}},
        {"a 1280 x 800 laptop with a panel on top: both sizes fit below it", std::nullopt,
         {QRect(0, 27, 1280, 773)}, kThinFrame, {QRect(4, 55, 1272, 741), QSize(1120, 741), false}},
        {"a small screen: neither size is larger than it", std::nullopt, {QRect(0, 0, 800, 600)}, {},
         {QRect(0, 0, 800, 600), QSize(800, 600), false}},
        {"a saved place that fits is kept as it was", QRect(100, 50, 1200, 800), {kDesk}, kTitleBar,
         {QRect(100, 50, 1200, 800), QSize(1120, 760), true}},
        {"a saved place from a larger screen shrinks and moves onto the laptop", QRect(200, 100, 1280, 880),
         {kLaptop}, kTitleBar, {QRect(86, 30, 1280, 738), QSize(1120, 738), true}},
        {"a saved place running off the right and bottom edges moves back in", QRect(1500, 900, 1200, 800),
         {kDesk}, kThinFrame, {QRect(716, 276, 1200, 800), QSize(1120, 760), true}},
        {"a title bar above the screen comes down into reach", QRect(300, 5, 1200, 800), {kDesk}, kTitleBar,
         {QRect(300, 30, 1200, 800), QSize(1120, 760), true}},
        {"a saved place smaller than the minimum grows to it", QRect(10, 40, 300, 200), {kDesk}, kTitleBar,
         {QRect(10, 40, 1120, 760), QSize(1120, 760), true}},
        {"a saved place on the second screen stays there",
         QRect(2000, 100, 1200, 800), {kDesk, QRect(1920, 0, 1280, 1024)}, kTitleBar,
         {QRect(2000, 100, 1200, 800), QSize(1120, 760), true}},
        {"a saved place on a screen that is gone: centred on the primary one",
         QRect(2000, 100, 1200, 800), {kDesk}, {}, {QRect(320, 100, 1280, 880), QSize(1120, 760), false}},
        {"a saved place with no size is no place", QRect(100, 100, 0, 0), {kDesk}, {},
         {QRect(320, 100, 1280, 880), QSize(1120, 760), false}},
        {"a place the desktop gave the window with its frame is kept, the minimum with it",
         QRect(1, 20, 1280, 743), {kLaptop}, kOpenbox, {QRect(1, 20, 1280, 743), QSize(1120, 743), true}},
        {"the same place without its frame would not be the one it had", QRect(1, 20, 1280, 743), {kLaptop}, {},
         {QRect(1, 8, 1280, 760), QSize(1120, 760), true}},
        {"no screen known: the designed sizes", std::nullopt, {}, {},
         {QRect(0, 0, 1280, 880), QSize(1120, 760), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFit fit = fitWindow(c.saved, kMainWindowSize, kMainWindowMinimum, c.areas, c.frame);
        EXPECT_EQ(fit.geometry, c.expected.geometry);
        EXPECT_EQ(fit.minimum, c.expected.minimum);
        EXPECT_EQ(fit.kept, c.expected.kept);
        // Whatever the case, the frame lies inside the area the window is on.
        if (!c.areas.isEmpty()) {
            // For the saved place moved to (716, 276) with the thin frame, this is 712,248
            // 1208x832, reaching exactly 1920 and 1080.
            const QRect outer = fit.geometry.marginsAdded(c.frame);
            EXPECT_TRUE(std::any_of(c.areas.begin(), c.areas.end(), [&](const QRect& a) { return a.contains(outer); }))
                << ::testing::PrintToString(outer);
        }
    }
}

TEST(WindowFit, TheFrameComesBackFromThePlaceWithAndWithoutIt)
{
    const struct {
        const char* what;
        QRect inside;
        QRect outer;
        QMargins frame;
    } cases[] = {
        {"openbox's frame", QRect(1, 20, 1280, 743), QRect(0, 0, 1282, 768), kOpenbox},
        {"no frame", QRect(1, 20, 1280, 743), QRect(1, 20, 1280, 743), {}},
        {"an outer place that does not hold the inside is no frame", QRect(1, 20, 1280, 743),
         QRect(1, -11, 1280, 760), {}},
        {"an inside with no size is no frame", QRect(1, 20, 0, 0), QRect(0, 0, 10, 30), {}},
    };
    // Each side is the gap between the rectangles: the Openbox row gives 1, 20, 1282 - 1280 - 1 =
    // 1 and 768 - 20 - 743 = 5. An outer rectangle ending at y 749, above the inside's bottom,
    // gives null margins, and so does an empty inside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frameAround(c.inside, c.outer), c.frame);
        // Null also means no frame was found, and then outer need not equal inside.
        if (!c.frame.isNull()) {
            EXPECT_EQ(c.inside.marginsAdded(frameAround(c.inside, c.outer)), c.outer);
        }
    }
}

// thickestFrame keeps the larger margin on each side. The fit then keeps the minimum at 768 - 25 =
// 743, within the 768 - 19 = 749 left when the window is maximized.
TEST(WindowFit, TheMinimumOfAMaximizedWindowLeavesRoomForTheFrameItGetsBackWhenRestored)
{
    const QMargins both = thickestFrame(kOpenbox, kOpenboxMaximized);
    EXPECT_EQ(both, kOpenbox);
    EXPECT_EQ(thickestFrame(QMargins(3, 10, 0, 7), QMargins(1, 20, 2, 5)), QMargins(3, 20, 2, 7));
    const QRect under(1, 20, 1280, 743);
    const WindowFit fit = fitWindow(under, kMainWindowSize, kMainWindowMinimum, {kLaptop}, both);
    EXPECT_EQ(fit.minimum, QSize(1120, 743));
    // Maximized under its title bar and restored with its whole frame, the window fits either way.
    EXPECT_LE(fit.minimum.height(), kLaptop.height() - kOpenboxMaximized.top() - kOpenboxMaximized.bottom());
    EXPECT_EQ(fit.geometry, under);
}
