#pragma once

#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"

#include <QSizeF>

class QPainter;

namespace nookly {

// Paints one frame of the box map after `step` placed every box: the ghost
// level while a zoom runs, the opened level's background, every box, and the
// tip of the hover button under the pointer. Records what the pointer handlers
// need: hover-button rectangles, child previews drawn, the tip.
void drawMap(QPainter& painter, MapAnim& a, const MapModel& m, QSizeF canvas, bool dark);

// Fixed colours of the map that tests look for.
namespace MapColors {
inline constexpr std::uint32_t backdropDark = 0x2C2D31;
inline constexpr std::uint32_t backdropLight = 0xDDDCD7;
inline constexpr std::uint32_t systemTintLight = 0xC4C3C8;
inline constexpr std::uint32_t systemBoxLight = 0xD6D5D9;
inline constexpr std::uint32_t bucketDark = 0x343539;
inline constexpr std::uint32_t bucketLight = 0xE4E3DF;
inline constexpr std::uint32_t trashHot = 0xD5372C;
} // namespace MapColors

// The base colour and shade amount of a box (before `shade`).
struct BoxTone {
    std::uint32_t base;
    double amount;
};
BoxTone boxTone(const Node& node, std::optional<std::uint32_t> tint, int rank, int of, bool dark);

} // namespace nookly
