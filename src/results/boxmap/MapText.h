#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cmath>

class QPainter;

namespace nookly {

// The interface font at a size and weight, made once per size (sizes that
// animate are kept to half points, too fine to see).
const QFont& mapFont(double size, QFont::Weight weight = QFont::Normal);

// The font of a size figure's unit, whose size follows the animated figure:
// kept to whole points, so that a growing box sets its unit again only now and
// then (it is drawn scaled, so the step shows as well under half a point).
inline const QFont& unitFont(double size) { return mapFont(std::round(size)); }

// One piece of a label line.
struct TextRun {
    QString text;
    QFont font;
    QColor color;
};

// A size figure: the number tracked by `tracking` on all but its last character
// (the number's own font), a space and the unit in `unitFont` and `unitColor`.
QList<TextRun> sizeRuns(const QString& number, const QFont& numberFont, double tracking, const QString& unit,
                        const QFont& unitFont, const QColor& color, const QColor& unitColor);

// A line of runs set once at its size for the painter's pixel ratio and then
// only copied, scaled by `scale`: labels of boxes that grow every frame are
// never set again. `at` is the line's top-left corner; the extent drawn is
// returned.
QRectF drawLine(QPainter& painter, QPointF at, const QList<TextRun>& runs, double scale = 1);
// The size of a line at scale 1, as `painter` would draw it.
QSizeF lineSize(const QPainter& painter, const QList<TextRun>& runs);

// Fades what was drawn in `band` into `fill`: transparent at x = `from`,
// opaque from x = `to` on. Text on a flat fill fades out as if erased.
void fadeInto(QPainter& painter, const QRectF& band, double from, double to, const QColor& fill);

} // namespace nookly
