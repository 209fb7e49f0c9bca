#pragma once

#include <QColor>

#include <cstdint>

namespace nookly {

// A colour of the interface. Palette values are 0xRRGGBB in a 32-bit integer;
// only the low 24 bits are read. A colour is either fixed (the same in both
// appearances) or appearance-dependent: it then holds a light and a dark pair and
// picks one each time it is drawn, so switching the appearance recolours every
// window without rebuilding anything. Colours are immutable values, safe to read
// from any thread.
class Color {
public:
    struct Light {
        std::uint32_t hex;
        double opacity = 1;
    };
    struct Dark {
        std::uint32_t hex;
        double opacity = 1;
    };

    // Fixed colour from a palette value and an opacity.
    constexpr Color(std::uint32_t hex, double opacity = 1) // NOLINT: palette values convert
        : light_{hex & 0xFFFFFF, opacity}, dark_{hex & 0xFFFFFF, opacity}
    {
    }
    // Appearance-dependent colour: Color(Light{0x111113, 0.06}, Dark{0xFFFFFF, 0.10}).
    constexpr Color(Light light, Dark dark)
        : light_{light.hex & 0xFFFFFF, light.opacity}, dark_{dark.hex & 0xFFFFFF, dark.opacity}
    {
    }

    // The same colour with its opacity scaled by `factor` in both appearances.
    constexpr Color opacity(double factor) const
    {
        return Color(Light{light_.hex, light_.opacity * factor}, Dark{dark_.hex, dark_.opacity * factor});
    }

    constexpr bool isFixed() const { return light_.hex == dark_.hex && light_.opacity == dark_.opacity; }
    constexpr std::uint32_t kindHex(bool dark) const { return dark ? dark_.hex : light_.hex; }
    constexpr double alpha(bool dark) const { return dark ? dark_.opacity : light_.opacity; }

    // The colour for a drawing in the given appearance.
    QColor resolve(bool dark) const;
    // The colour for a drawing made now, in the application's current appearance.
    QColor resolve() const;
    // Painting code passes colours straight to QPainter; each use resolves anew.
    operator QColor() const { return resolve(); } // NOLINT: implicit on purpose

    friend constexpr bool operator==(const Color&, const Color&) = default;

    // The named colours every screen shares (values in Palette.cpp).
    static const Color canvas;      // window and screen background; slider knob
    static const Color track;       // resting fill of capsule controls
    static const Color trackHover;  // the same fill while hovered or open
    static const Color hairline;    // 0.5-point outlines of capsule controls
    static const Color sliderTrack; // track line of the size slider
    static const Color ink;         // primary text and strokes
    static const Color ink2;        // secondary text; the small brand mark
    static const Color ink3;        // tertiary text
    static const Color fill;        // neutral bar track
    static const Color usedBar;     // used part of the disk-usage bar
    static const Color selected;    // selection capsule; free part of the disk-usage bar
    static const Color onSelected;  // text on `selected`
    static const Color panel;       // tooltips and bubbles
    static const Color accent;      // the orange accent
    static const Color onAccent;    // text on `accent`
    static const Color dangerBG;    // fill of destructive tiles and buttons
    static const Color dangerEdge;  // outline of the drawer's delete tile
    static const Color dangerInk;   // text and icons of destructive controls
    static const Color otherInk;
    static const Color otherBG;
    static const Color panelTint;   // translucent panel backgrounds

private:
    struct Pair {
        std::uint32_t hex;
        double opacity;
        friend constexpr bool operator==(const Pair&, const Pair&) = default;
    };
    Pair light_;
    Pair dark_;
};

// An sRGB colour from a palette value (low 24 bits) and an opacity.
QColor srgb(std::uint32_t hex, double opacity = 1);

} // namespace nookly
