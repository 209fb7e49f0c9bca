#pragma once

#include "core/classify/Kind.h"
#include "style/Color.h"

#include <QString>

#include <cstdint>

namespace nookly {

// How a kind looks: its tile colours (its short `label` and light `hex` are
// the core's, beside the kind itself, so the model can name and tint without Gui).

// The tile colour for the dark appearance (what `darkTone` gives for `hex`).
std::uint32_t darkHex(Kind kind);
// `hex` as a fixed colour: small kind dots keep it in the dark appearance too.
Color color(Kind kind);
// Text colour on a tile of the kind.
Color inkOnTile(Kind kind);

} // namespace nookly
