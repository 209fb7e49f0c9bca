#pragma once

#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"
#include "style/TextFormat.h"

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace nookly {

// Paints single boxes of one frame: fill, bucket hatch, labels or container
// preview, hover buttons and selection mark.
class TilePainter {
public:
    TilePainter(QPainter& painter, MapAnim& a, const MapModel& m, bool dark) : p_(painter), a_(a), m_(m), dark_(dark)
    {
    }

    // `hover` is the box's hover progress (0 to 1).
    void tile(const Node& node, const QRectF& rect, std::optional<std::uint32_t> tint, int rank, int of,
              double alpha, double scale, double hover = 0);

private:
    void hatch(const QPainterPath& shape, const QRectF& r, double alpha);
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
