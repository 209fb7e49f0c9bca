/*
 * Checks where tooltipFrame places a bubble of a given text size under an anchor inside a canvas,
 * against rectangles worked out by hand.
 */
#include "style/TooltipFrame.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(TooltipFrame, CentresUnderTheAnchorAndKeepsInsideTheCanvas)
{
    const QSizeF text(60, 14); // bubble 76 × 22
    const QSizeF canvas(400, 300);
    // For example, an anchor spanning x 100 to 140 centres the 76-wide bubble at x 82, 6 below the
    // anchor's bottom at 70. With a 50-wide canvas, the left limit of 4 and the right limit of -30
    // clash, and -30 is kept.
    struct Case {
        const char* what;
        QRectF anchor;
        QSizeF canvas;
        QRectF bubble;
    } cases[] = {
        {"centred, 6 below", {100, 50, 40, 20}, canvas, {82, 76, 76, 22}},
        {"left edge: 4 from the left", {0, 50, 10, 10}, canvas, {4, 66, 76, 22}},
        {"right edge: 4 from the right", {390, 50, 10, 10}, canvas, {320, 66, 76, 22}},
        {"no room below: 6 above", {100, 260, 40, 20}, canvas, {82, 232, 76, 22}},
        {"just room below: stays", {100, 248, 40, 20}, canvas, {82, 274, 76, 22}},
        {"corner: flipped and held right", {395, 280, 5, 20}, canvas, {320, 252, 76, 22}},
        {"too narrow: right limit wins", {10, 10, 10, 10}, {50, 300}, {-30, 26, 76, 22}},
        {"flip has no upper limit", {100, 5, 40, 10}, {400, 30}, {82, -23, 76, 22}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tooltipFrame(text, c.anchor, c.canvas), c.bubble) << c.what;
}

} // namespace nookly
