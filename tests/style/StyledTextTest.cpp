/*
 * Checks how tight splits text into styled runs that track every grapheme but the last. It also
 * checks how that tracking shrinks the measured width, and how a style set on a joined text fills
 * in only what each run lacks.
 */
#include "style/StyledText.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace nookly {

TEST(Tight, TracksEveryCharacterButTheLast)
{
    // Runs split at grapheme boundaries, so a combining accent stays with its e, and the two
    // regional indicators of a flag stay one untracked run.
    const struct {
        QString text;
        double tracking;
        QStringList runs;
        QList<double> trackings;
    } cases[] = {
        {"128", -1, {"12", "8"}, {-1, 0}},
        {"8", 2, {"8"}, {0}},
        {"", 2, {}, {}},
        {QString::fromUtf8("Cafe\u0301"), 3, {"Caf", QString::fromUtf8("e\u0301")}, {3, 0}}, // one grapheme, two code points
        {QString::fromUtf8("\U0001F1E9\U0001F1EA"), 2, {QString::fromUtf8("\U0001F1E9\U0001F1EA")}, {0}}, // a flag: one character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const StyledText t = tight(c.text, c.tracking);
        QStringList runs;
        QList<double> trackings;
        for (const auto& run : t.runs()) {
            runs << run.text;
            trackings << run.tracking;
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(trackings, c.trackings);
        EXPECT_EQ(t.plain(), c.text);
    }
}

TEST(Tight, WidthEndsAtTheLastGlyph)
{
    QFont font;
    font.setPixelSize(40);
    const QFontMetricsF m(font);
    const double plain = m.horizontalAdvance("12") + m.horizontalAdvance("8");
    // Tracking of -3 on the two leading characters of 128 takes 6 off the plain width; a single
    // character gets none.
    EXPECT_NEAR(tight("128", -3).size(font).width(), plain - 6, 0.01);
    EXPECT_NEAR(tight("8", -3).size(font).width(), m.horizontalAdvance("8"), 0.01);
}

TEST(StyledTextStyle, OwnFontAndColourWinOverTheWhole)
{
    QFont big;
    big.setPixelSize(30);
    QFont small;
    small.setPixelSize(10);
    const StyledText joined = tight("42", -1).font(big).color(Color::accent) + StyledText("GB").font(small);
    // Runs keep their own font and colour: the 4 and the 2 stay accent, and only the GB run, which
    // has no colour, takes ink.
    const StyledText styled = joined.color(Color::ink);
    ASSERT_EQ(styled.runs().size(), 3);
    EXPECT_EQ(styled.runs()[0].font->pixelSize(), 30);
    EXPECT_EQ(*styled.runs()[1].color, Color::accent);
    EXPECT_EQ(styled.runs()[2].font->pixelSize(), 10);
    EXPECT_EQ(*styled.runs()[2].color, Color::ink);
    EXPECT_EQ(styled.plain(), "42GB");
}

} // namespace nookly
