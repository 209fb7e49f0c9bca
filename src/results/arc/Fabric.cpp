/*
 * Picks each block's pattern: a node marked `others` gets OTHERS_FABRIC, and any other node gets
 * one of the fourteen FABRICS entries, chosen by its id's hash modulo 14, so equal ids always
 * share a pattern.
 */
#include "results/arc/Fabric.h"

#include "results/arc/Hash.h"

namespace nookly {

const std::array<Fabric, 14> FABRICS{{
    {0x8E62C6, 0xFFFFFF, 2.2, 0, 0.9, 0, 9, 0},
    {0x24276E, 0xFFFFFF, 0, 0, 0, 0, 8, 0},
    {0x9FBDE6, 0xFFFFFF, 1, 1, 0.35, 0.25, 4, 45},
    {0xF3F4F2, 0x1E9A6A, 2, 0, 0.95, 0, 7, 90},
    {0xECEFF3, 0xB7C4D6, 0.8, 0, 0.4, 0, 5, 30},
    {0xF2F3F6, 0x2F3F8F, 2, 0, 0.9, 0, 6, 90},
    {0xF4F5F8, 0x4A63B8, 1.4, 1.4, 0.8, 0.8, 11, 0},
    {0xF6F3F2, 0xE2463B, 2.4, 0, 0.95, 0, 7, 90},
    {0xC8D2E8, 0x5161A8, 1.2, 3, 0.7, 0.35, 9, 90},
    {0xA9C3EA, 0xFFFFFF, 2.6, 0, 0.75, 0, 8, 0},
    {0xB4CBEC, 0x7F9BCB, 1, 1, 0.45, 0.45, 3.5, 45},
    {0x1E2163, 0x3B3F8C, 1, 0, 0.5, 0, 4, 0},
    {0xF1E7D6, 0xC9A15E, 1.6, 0, 0.85, 0, 6, 90},
    {0xE8C8D8, 0xFFFFFF, 2, 0, 0.85, 0, 8, 0},
}};

const Fabric OTHERS_FABRIC{0x2A2A2F, 0xFFFFFF, 1, 0, 0.12, 0, 6, 45};

const Fabric& fabricFor(const Node& node)
{
    if (node.others)
        return OTHERS_FABRIC;
    // hashOf masks every step to 31 bits, so it is never negative and the remainder always indexes
    // 0 to 13.
    return FABRICS[size_t(hashOf(node.id) % 14)];
}

} // namespace nookly
