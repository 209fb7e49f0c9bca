#pragma once

#include "model/Node.h"

#include <array>
#include <cstdint>

namespace nookly {

// A block's pattern: a base colour and, for most, thin parallel stripes.
struct Fabric {
    std::uint32_t base = 0; // 0xRRGGBB of the face
    std::uint32_t ink = 0;  // 0xRRGGBB of the stripes
    double sw = 0;          // stripe thickness, points
    double vw = 0;          // kept with the pattern; nothing draws it
    double so = 0;          // stripe opacity
    double vo = 0;          // kept with the pattern; nothing draws it
    double pw = 0;          // stripe period, points
    double ang = 0;         // stripe direction against the face's own, degrees

    bool striped() const { return so > 0 && sw > 0; }
};

extern const std::array<Fabric, 14> FABRICS;
extern const Fabric OTHERS_FABRIC;

// The bucket's own pattern, else one of FABRICS fixed by the node's id: a node
// keeps its pattern across frames, levels and runs, whatever its kind.
const Fabric& fabricFor(const Node& node);

} // namespace nookly
