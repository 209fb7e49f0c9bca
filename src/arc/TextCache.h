#pragma once

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

class QPainter;

namespace nookly {

// Laid-out texts of the arc view's labels, kept between frames: a label that
// stays the same is shaped once, not once a frame. GUI thread only.
class TextCache {
public:
    struct Laid {
        QStaticText text;
        QFont font;
        double width = 0;  // advance
        double height = 0; // line height
        double ascent = 0;
    };

    // `text` in the condensed face at `size` points (rounded half away from
    // zero), `tracking` after every character. A copy: cheap, implicitly shared.
    Laid get(const QString& text, double size, QFont::Weight weight, double tracking = 0);

    // Draws `laid` with its baseline at `baseline` (x, y).
    static void draw(QPainter& painter, const Laid& laid, QPointF baseline, const QColor& color);

    int size() const { return int(cache_.size()); }

private:
    QHash<QString, Laid> cache_;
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
    // Draws it with its top-left at `topLeft`.
    void draw(QPainter& painter, QPointF topLeft, const QColor& number, const QColor& unitColor) const;
};

ArcSizeLine sizeLine(TextCache& cache, double gb, double size, double tracking, double unitSize);

} // namespace nookly
