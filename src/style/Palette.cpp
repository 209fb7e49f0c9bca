/*
 * Defines the named colours of Color as constinit, so each one exists before any static
 * initialiser reads it. A colour that depends on the appearance gives a Light and a Dark value,
 * sometimes with an alpha that makes it a wash over whatever lies beneath. A single value serves
 * both appearances.
 */
#include "style/Color.h"

namespace nookly {

// Values at opacity; appearance-dependent colours list the light pair first.
constinit const Color Color::canvas{Light{0xF4F3F0}, Dark{0x1D1D20}};
// These washes are dark ink on light and white on dark, at low alpha, so they shade any background
// instead of covering it; hovering raises the alpha, for example from 0.06 to 0.10 in light.
constinit const Color Color::track{Light{0x111113, 0.06}, Dark{0xFFFFFF, 0.10}};
constinit const Color Color::trackHover{Light{0x111113, 0.10}, Dark{0xFFFFFF, 0.16}};
constinit const Color Color::hairline{Light{0x111113, 0.08}, Dark{0xFFFFFF, 0.12}};
constinit const Color Color::sliderTrack{Light{0x111113, 0.14}, Dark{0xFFFFFF, 0.24}};
constinit const Color Color::ink{Light{0x111113}, Dark{0xF4F3F0}};
constinit const Color Color::ink2{Light{0x5B5F66}, Dark{0x9A9AA0}};
constinit const Color Color::ink3{Light{0x9A9EA5}, Dark{0x76767C}};
constinit const Color Color::fill{Light{0xE3E2DE}, Dark{0x2A2A2E}};
constinit const Color Color::usedBar{Light{0xCFCEC9}, Dark{0x45454B}};
constinit const Color Color::selected{Light{0x111113}, Dark{0xE8E8EA}};
constinit const Color Color::onSelected{Light{0xF4F3F0}, Dark{0x1D1D20}};
// Panels and the "other" fill are opaque pairs faded as a whole.
constinit const Color Color::panel = Color(Light{0xFAF9F6}, Dark{0x2A2A2E}).opacity(0.94);
// The accent and the danger wash and edge stay the same in both appearances.
constinit const Color Color::accent{0xFF9257};
constinit const Color Color::onAccent{0x1F0D04};
constinit const Color Color::dangerBG{0xFF453A, 0.12};
constinit const Color Color::dangerEdge{0xFF5A50, 0.24};
constinit const Color Color::dangerInk{Light{0xD5372C}, Dark{0xFF7B72}};
constinit const Color Color::otherInk{Light{0x2F5FBF}, Dark{0x8AB0FF}};
// Applying opacity after pairing fades the light and dark values alike, here to 0.13.
constinit const Color Color::otherBG = Color(Light{0x2F6FE0}, Dark{0x5B8DEF}).opacity(0.13);
constinit const Color Color::panelTint = Color(Light{0xFAF9F6}, Dark{0x2A2A2E}).opacity(0.42);

} // namespace nookly
