#pragma once

#include "results/arc/TextCache.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <variant>

class QPainter;

namespace nookly {

// What the arc view's labels and centre leave on the canvas: texts and dashed
// leaders, decided on one thread and drawn later. Texts become the pictures
// their cache keeps, placed on whole device pixels, so that drawing them only
// reads: the bands of a frame may draw one set of marks at once.
class ArcMarks {
public:
    // Marks for `painter`: its pixel ratio and transform decide each text's
    // picture and where it lands.
    explicit ArcMarks(const QPainter& painter);

    // `laid` with its baseline starting at `baseline`, in `color`; its alpha
    // is the picture's opacity.
    void text(TextCache& cache, const TextCache::Laid& laid, QPointF baseline, const QColor& color);
    // A dotted leader from `line`'s first point to its second.
    void leader(QLineF line, const QColor& color);

    // False where the painter turns or scales: texts are then drawn as text,
    // which only one thread at a time may do.
    bool drawsAnywhere() const { return pictures_; }
    // Draws, in the order they were made, the marks that meet `reach`.
    void draw(QPainter& painter, const QRectF& reach) const;

private:
    struct Picture {
        QImage image; // at the device's ratio
        QPointF at;   // its top-left, in points
        double opacity;
    };
    struct Text {
        TextCache::Laid laid;
        QPointF baseline;
        QColor color;
    };
    struct Leader {
        QLineF line;
        QColor color;
    };

    QList<std::variant<Picture, Text, Leader>> marks_;
    qreal dpr_ = 1;
    QPointF shift_; // where the painter's transform moves the origin, in points
    bool pictures_ = true;
};

} // namespace nookly
