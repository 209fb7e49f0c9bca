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
        double ascent = 0; // of the first line
        int lines = 1;
        QString key;
    };

    // `text` in the condensed face at `size` points (rounded half away from
    // zero), `tracking` after every character. A copy: cheap, implicitly shared.
    Laid get(const QString& text, double size, QFont::Weight weight, double tracking = 0);
    // `text` as `get` sets it while it fits `box`'s width; a longer one wraps
    // (between words where it can, anywhere in a word longer than a line) onto
    // as many lines as `box`'s height holds, the last ending in an ellipsis
    // when text is left over. Lines align within the widest as `align` says
    // (left, right or centred).
    Laid wrapped(const QString& text, double size, QFont::Weight weight, QSizeF box, Qt::Alignment align);

    struct Picture {
        QImage image;   // at the device's ratio, in the text's colour at full strength
        QPointF offset; // its top-left from the baseline's start, in points
    };
    // `laid` painted in `opaque` at `dpr`, made once and kept.
    Picture picture(const Laid& laid, const QColor& opaque, qreal dpr);

    int size() const { return int(cache_.size()); }
    int pictures() const { return int(pictures_.size()); }

private:
    // Keeps `laid` under `key` (its own key from then on).
    Laid remember(const QString& key, Laid laid);

    QHash<QString, Laid> cache_;
    QHash<QString, Picture> pictures_;
    qsizetype pictureBytes_ = 0;
};

} // namespace nookly
