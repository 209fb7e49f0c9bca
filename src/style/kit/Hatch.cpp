#include "style/kit/Hatch.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <mutex>
#include <vector>

namespace nookly {

namespace {

// One 7 × 7 point tile: lines where x + y is a multiple of 7, so tiles meet
// seamlessly.
QImage hatchTile(QRgb line, qreal dpr)
{
    struct Tile {
        QRgb line;
        qreal dpr;
        QImage image;
    };
    // One per colour and ratio: a few dozen at most. Bands of one frame ask at
    // once from several threads.
    static std::mutex lock;
    static std::vector<Tile> tiles;
    {
        const std::lock_guard held(lock);
        for (const Tile& tile : tiles)
            if (tile.line == line && tile.dpr == dpr)
                return tile.image;
    }
    const int side = std::max(1, int(std::lround(7 * dpr)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(line), 1));
        const double s = side / dpr;
        for (double c = 0; c <= 2 * s; c += s)
            p.drawLine(QPointF(c - s - 1, s + 1), QPointF(c + 1, -1));
    }
    const std::lock_guard held(lock);
    if (tiles.size() >= 64)
        tiles.clear();
    tiles.push_back({line, dpr, image});
    return image;
}

} // namespace

void fillHatch(QPainter& painter, const QPainterPath& shape, QPointF anchor, const QColor& line)
{
    if (line.alpha() == 0)
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // On whole device pixels the tile is copied rather than resampled.
    anchor = QPointF(std::round(anchor.x() * dpr) / dpr, std::round(anchor.y() * dpr) / dpr);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrushOrigin(anchor);
    painter.setBrush(QBrush(hatchTile(line.rgba(), dpr)));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace nookly
