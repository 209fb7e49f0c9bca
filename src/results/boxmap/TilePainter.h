#pragma once

#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"
#include "style/TextFormat.h"

#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

namespace nookly {

// Where a box laid out at `rect` is drawn: inside the gap between boxes, shrunk
// about its middle by `scale`, with its corner radius. Nothing when too small
// or too faint to draw.
struct TileShape {
    QRectF r;
    double radius = 0;
};
std::optional<TileShape> tileShape(const QRectF& rect, double alpha, double scale);

// Paints a box's fill and, for the bucket, its hatch. Reads and changes
// nothing shared: the bands of one frame fill boxes on several threads at once.
void fillTile(QPainter& p, const Node& node, const TileShape& shape, std::optional<std::uint32_t> tint, int rank,
              int of, double alpha, bool dark);

// Paints what lies on single boxes of one frame, over their fills: labels or
// container preview, hover buttons and selection mark.
class TilePainter {
public:
    TilePainter(QPainter& painter, MapAnim& a, const MapModel& m, bool dark) : p_(painter), a_(a), m_(m), dark_(dark)
    {
    }

    // `hover` is the box's hover progress (0 to 1).
    void marks(const Node& node, const TileShape& shape, std::optional<std::uint32_t> tint, int rank, int of,
               double alpha, double hover = 0);

private:
    void labels(const Node& node, const SizeText& size, const QRectF& r, const QColor& fill, const QColor& ink,
                double pad, double sizeFont, double alpha, double labelOpacity, double he);
    void buttons(const Node& node, const QRectF& r, double pad, bool container, const QColor& ink, double alpha,
                 double he);
    void selectionMark(const QRectF& r, double radius, bool container, const QColor& ink, const QColor& fill,
                       double alpha, double he);

    QPainter& p_;
    MapAnim& a_;
    const MapModel& m_;
    bool dark_;
};

} // namespace nookly
