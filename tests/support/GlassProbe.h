#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <cstdlib>

namespace nookly {

// How sharp the edges of what lies behind a panel still are through it.
struct Sharpness {
    int edgesBehind = 0; // sharp steps behind the panel's bare glass
    int inside = 0;      // the most any of them adds to the panel's own steps there
    int outside = 0;     // the largest step across such edges away from the panel
};

// The largest channel's step between two pixels.
inline int stepBetween(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Compares a window with a panel over a busy view (`with`), without the panel
// (`behind`), and with the panel over nothing but the window's colour (`own`),
// all of `scale` pixels a point, pixel by pixel towards the right and
// downwards: where `behind` steps sharply, inside the panel's bare glass (its
// `shape`, away from its edge, where its own drawing is flat) and away from
// the panel.
inline Sharpness sharpness(const QImage& withImage, const QImage& behindImage, const QImage& ownImage,
                           const QPainterPath& shape, double scale)
{
    const QImage with = withImage.convertToFormat(QImage::Format_RGB32);
    const QImage behind = behindImage.convertToFormat(QImage::Format_RGB32);
    const QImage own = ownImage.convertToFormat(QImage::Format_RGB32);
    Sharpness s;
    const QRectF bounds = shape.boundingRect();
    const auto inShape = [&](QPointF p) {
        for (const QPointF d : {QPointF(-6, -6), QPointF(6, -6), QPointF(-6, 6), QPointF(6, 6)})
            if (!shape.contains(p + d))
                return false;
        return true;
    };
    const int rows = std::min({with.height(), behind.height(), own.height()}) - 1;
    const int columns = std::min({with.width(), behind.width(), own.width()}) - 1;
    const auto line = [](const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    for (int y = 0; y < rows; ++y) {
        const QRgb *b0 = line(behind, y), *b1 = line(behind, y + 1);
        const QRgb *w0 = line(with, y), *w1 = line(with, y + 1);
        const QRgb *o0 = line(own, y), *o1 = line(own, y + 1);
        for (int x = 0; x < columns; ++x) {
            const bool across = stepBetween(b0[x], b0[x + 1]) >= 80;
            const bool down = stepBetween(b0[x], b1[x]) >= 80;
            if (!across && !down)
                continue;
            const QPointF p((x + 0.5) / scale, (y + 0.5) / scale);
            if (bounds.contains(p)) {
                if (!inShape(p))
                    continue;
                // What the step owes to what lies behind: beyond the panel's own.
                if (across && stepBetween(o0[x], o0[x + 1]) <= 3) {
                    ++s.edgesBehind;
                    const int owed = stepBetween(w0[x], w0[x + 1]) - stepBetween(o0[x], o0[x + 1]);
                    s.inside = std::max(s.inside, std::abs(owed));
                }
                if (down && stepBetween(o0[x], o1[x]) <= 3) {
                    ++s.edgesBehind;
                    const int owed = stepBetween(w0[x], w1[x]) - stepBetween(o0[x], o1[x]);
                    s.inside = std::max(s.inside, std::abs(owed));
                }
            } else if (!bounds.adjusted(-60, -60, 60, 60).contains(p)) {
                s.outside = std::max({s.outside, across ? stepBetween(w0[x], w0[x + 1]) : 0,
                                      down ? stepBetween(w0[x], w1[x]) : 0});
            }
        }
    }
    return s;
}

} // namespace nookly
