/*
 * These tests pin each named Color to its expected light and dark colour and opacity, and check
 * that fixed colours keep only the low 24 bits. They also check that opacity() scales both looks
 * and that each Kind maps to its label, tile colours and ink. The last test paints with a Color
 * and shows that the colour is resolved against the shared Appearance when it is used: a switch of
 * choice, or a temporary Appearance::Scope, changes what the same named colour draws.
 */
#include "style/Color.h"
#include "style/KindStyle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include "platform/desktop/Appearance.h"
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace nookly {

namespace {

// One expected row: the colour under test, with its 0xRRGGBB value and opacity in the light look
// and in the dark one.
struct Named {
    const char* name;
    // A reference, so each row checks the static colour object itself.
    const Color& color;
    std::uint32_t light;
    double lightOpacity;
    std::uint32_t dark;
    double darkOpacity;
};

const Named kNamed[] = {
    {"canvas", Color::canvas, 0xF4F3F0, 1, 0x1D1D20, 1},
    {"track", Color::track, 0x111113, 0.06, 0xFFFFFF, 0.10},
    {"trackHover", Color::trackHover, 0x111113, 0.10, 0xFFFFFF, 0.16},
    {"hairline", Color::hairline, 0x111113, 0.08, 0xFFFFFF, 0.12},
    {"sliderTrack", Color::sliderTrack, 0x111113, 0.14, 0xFFFFFF, 0.24},
    {"ink", Color::ink, 0x111113, 1, 0xF4F3F0, 1},
    {"ink2", Color::ink2, 0x5B5F66, 1, 0x9A9AA0, 1},
    {"ink3", Color::ink3, 0x9A9EA5, 1, 0x76767C, 1},
    {"fill", Color::fill, 0xE3E2DE, 1, 0x2A2A2E, 1},
    {"usedBar", Color::usedBar, 0xCFCEC9, 1, 0x45454B, 1},
    {"selected", Color::selected, 0x111113, 1, 0xE8E8EA, 1},
    {"onSelected", Color::onSelected, 0xF4F3F0, 1, 0x1D1D20, 1},
    {"panel", Color::panel, 0xFAF9F6, 0.94, 0x2A2A2E, 0.94},
    {"accent", Color::accent, 0xFF9257, 1, 0xFF9257, 1},
    {"onAccent", Color::onAccent, 0x1F0D04, 1, 0x1F0D04, 1},
    {"dangerBG", Color::dangerBG, 0xFF453A, 0.12, 0xFF453A, 0.12},
    {"dangerEdge", Color::dangerEdge, 0xFF5A50, 0.24, 0xFF5A50, 0.24},
    {"dangerInk", Color::dangerInk, 0xD5372C, 1, 0xFF7B72, 1},
    {"otherInk", Color::otherInk, 0x2F5FBF, 1, 0x8AB0FF, 1},
    {"otherBG", Color::otherBG, 0x2F6FE0, 0.13, 0x5B8DEF, 0.13},
    {"panelTint", Color::panelTint, 0xFAF9F6, 0.42, 0x2A2A2E, 0.42},
};

// Splits 0xRRGGBB into its three bytes, so 0x5B5F66 gives red 0x5B, green 0x5F and blue 0x66. The
// opacity becomes the alpha.
QColor rgb(std::uint32_t hex, double opacity)
{
    QColor c(int(hex >> 16), int((hex >> 8) & 0xFF), int(hex & 0xFF));
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace

TEST(Palette, NamedColoursResolveToTheirPairInEachAppearance)
{
    // Fails the build if a row is added or dropped without this count changing with it.
    static_assert(std::size(kNamed) == 21);
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(n.color.resolve(false), rgb(n.light, n.lightOpacity));
        EXPECT_EQ(n.color.resolve(true), rgb(n.dark, n.darkOpacity));
        EXPECT_DOUBLE_EQ(n.color.alpha(false), n.lightOpacity);
        EXPECT_DOUBLE_EQ(n.color.alpha(true), n.darkOpacity);
    }
    // accent and dangerBG have identical light and dark entries in the table and report fixed;
    // track's entries differ, so it does not.
    EXPECT_TRUE(Color::accent.isFixed());
    EXPECT_TRUE(Color::dangerBG.isFixed());
    EXPECT_FALSE(Color::track.isFixed());
}

TEST(Palette, FixedColoursReadOnlyTheLow24BitsAndDefaultToOpaque)
{
    // The top byte is ignored, so 0xFF123456 and 0x123456 are equal. A fixed colour is opaque and
    // resolves the same in both looks. The Light and Dark wrappers drop their top byte the same
    // way.
    EXPECT_EQ(Color(0xFF123456), Color(0x123456));
    EXPECT_EQ(Color(0xFF123456).resolve(false), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Color(0x123456).alpha(false), 1.0);
    EXPECT_EQ(Color(0x123456).resolve(true), Color(0x123456).resolve(false));
    EXPECT_EQ(Color(Color::Light{0xAA111113}, Color::Dark{0x01FFFFFF}), Color(Color::Light{0x111113}, Color::Dark{0xFFFFFF}));
}

TEST(Palette, OpacityScalesBothPairs)
{
    // opacity(0.1) keeps each look's RGB and sets 0.1 alpha on both, here over ink's light
    // 0x111113 and dark 0xF4F3F0.
    const Color faint = Color::ink.opacity(0.1);
    EXPECT_EQ(faint.resolve(false), rgb(0x111113, 0.1));
    EXPECT_EQ(faint.resolve(true), rgb(0xF4F3F0, 0.1));
}

// Each kind's label, its light and dark tile colour, and its ink on the tile. Only system's ink
// differs from the others in this table.
TEST(KindLook, LabelsAndTileColours)
{
    struct Case {
        Kind kind;
        const char* label;
        std::uint32_t hex, darkHex, ink;
    } cases[] = {
        {Kind::code, "Projects", 0xB7A5F4, 0xB7B2D8, 0x111113},
        {Kind::sims, "Developer", 0xA5B6EF, 0xA4B8DB, 0x111113},
        {Kind::claude, "AI tools", 0xBDD48F, 0x9FC2A5, 0x111113},
        {Kind::media, "Media & games", 0xEEB3D1, 0xD4A9BB, 0x111113},
        {Kind::apps, "Apps", 0xF3CF70, 0xCCB391, 0x111113},
        {Kind::cache, "Caches", 0x9ED4C1, 0x8FC3BE, 0x111113},
        {Kind::appdata, "App data", 0xD3CCBE, 0xABB9CB, 0x111113},
        {Kind::system, "System", 0x4A4A50, 0x97989C, 0xF4F3F0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(label(c.kind), QString::fromUtf8(c.label));
        EXPECT_EQ(kindHex(c.kind), c.hex);
        EXPECT_EQ(darkHex(c.kind), c.darkHex);
        // The kind's colour is fixed: small kind dots keep the light tile colour.
        EXPECT_EQ(color(c.kind), Color(c.hex));
        EXPECT_TRUE(color(c.kind).isFixed());
        EXPECT_EQ(inkOnTile(c.kind), Color(c.ink));
    }
}

namespace {

// Paints `ink` over white, as a view would, each time it is drawn.
class Swatch : public QWidget {
public:
    // The size only needs to be enough for pixel (1, 1) to fall inside the painted area.
    Swatch() { resize(4, 4); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The Color converts to a QColor here, at paint time, so every repaint takes whichever
        // look is current.
        p.fillRect(rect(), Color::ink);
    }
};

} // namespace

TEST(Palette, TheSameNamedColourDrawsTheOtherPairAfterASwitch)
{
    Appearance& appearance = Appearance::shared();
    // Appearance::shared() is one object for the whole program, so this choice stays in force
    // until it is reset at the end of the test.
    appearance.setChoice(Appearance::Choice::light);
    const QColor light = Color::track;
    EXPECT_EQ(light.rgb(), QColor(0x11, 0x11, 0x13).rgb());
    EXPECT_NEAR(light.alphaF(), 0.06, 1e-4);
    Swatch swatch;
    // Ink is opaque, so it covers the white underlay fully and the pixel is exactly the light ink.
    EXPECT_EQ(swatch.grab().toImage().pixelColor(1, 1), QColor(0x11, 0x11, 0x13));

    appearance.setChoice(Appearance::Choice::dark);
    const QColor dark = Color::track;
    EXPECT_EQ(dark.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(dark.alphaF(), 0.10, 1e-4);
    // No change is made to the swatch: grabbing it again repaints it, and the same named colour
    // now draws the dark ink.
    EXPECT_EQ(swatch.grab().toImage().pixelColor(1, 1), QColor(0xF4, 0xF3, 0xF0));

    {
        // A drawing made for the other look on purpose, whatever the application's.
        Appearance::Scope light(false);
        // The scope forces the light colour while the application is dark; once the braces close,
        // the next check sees dark again.
        EXPECT_EQ(QColor(Color::ink), QColor(0x11, 0x11, 0x13));
    }
    EXPECT_EQ(QColor(Color::ink), QColor(0xF4, 0xF3, 0xF0));
    // Resets the shared choice so later tests do not inherit the dark look.
    appearance.setChoice(Appearance::Choice::automatic);
}

} // namespace nookly
