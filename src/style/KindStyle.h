#pragma once

#include "core/classify/Kind.h"
#include "style/Color.h"

#include <QString>

#include <cstdint>

namespace nookly {

// How a kind looks: its tile colours and its short label.

// The short name shown in the toolbar, its kinds menu and the kind groups
// (not `title(Kind)`, which the clean-up panel uses).
QString label(Kind kind);
// The tile colour for the light appearance.
std::uint32_t kindHex(Kind kind);
// The tile colour for the dark appearance (what `darkTone` gives for `hex`).
std::uint32_t darkHex(Kind kind);
// `hex` as a fixed colour: small kind dots keep it in the dark appearance too.
Color color(Kind kind);
// Text colour on a tile of the kind.
Color inkOnTile(Kind kind);

} // namespace nookly
