#pragma once

#include "results/arc/TextCache.h"

#include <QColor>
#include <QPointF>

namespace nookly {

class ArcMarks;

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
