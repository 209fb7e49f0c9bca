#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

namespace nookly {

class ArcMarks;

// Laid-out texts of the arc view's labels, kept between frames: a label that
// stays the same is shaped once, not once a frame, and painted once per colour
// and pixel ratio: the raster engine fills glyphs above 64 device pixels as
// outlines on every draw, which the label and centre numbers all are at ratio
// 2. One thread at a time; its pictures, once made, may be drawn on any.
class TextCache {
public:
    struct Laid {
        QStaticText text;
        QFont font;
        double width = 0;  // advance
        double height = 0; // line height
        double ascent = 0;
        QString key;
    };

    // `text` in the condensed face at `size` points (rounded half away from
    // zero), `tracking` after every character. A copy: cheap, implicitly shared.
    Laid get(const QString& text, double size, QFont::Weight weight, double tracking = 0);

    struct Picture {
        QImage image;   // at the device's ratio, in the text's colour at full strength
        QPointF offset; // its top-left from the baseline's start, in points
    };
    // `laid` painted in `opaque` at `dpr`, made once and kept.
    Picture picture(const Laid& laid, const QColor& opaque, qreal dpr);

    int size() const { return int(cache_.size()); }
    int pictures() const { return int(pictures_.size()); }

private:

    QHash<QString, Laid> cache_;
    QHash<QString, Picture> pictures_;
    qsizetype pictureBytes_ = 0;
};

// A number set tight and its unit after it, on one baseline: the number with
// `tracking` on all but its last character, the unit in its own size and colour.
struct ArcSizeLine {
    TextCache::Laid body; // all but the last character (may be empty)
    TextCache::Laid last;
    TextCache::Laid unit;

    double width() const;
    double height() const;
    double ascent() const;
    // Marks it with its top-left at `topLeft`.
    void mark(ArcMarks& marks, TextCache& cache, QPointF topLeft, const QColor& number,
              const QColor& unitColor) const;
};

ArcSizeLine sizeLine(TextCache& cache, double gb, double size, double tracking, double unitSize);

} // namespace nookly
