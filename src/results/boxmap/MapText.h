#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

namespace nookly {

// The interface font at a size and weight, made once per size (sizes that
// animate are kept to half points, too fine to see).
const QFont& mapFont(double size, QFont::Weight weight = QFont::Normal);
double mapAscent(const QFont& font);
double mapDescent(const QFont& font);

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

// Horizontal span, in the painter's coordinates, over which text fades from
// its own colour (at `from`) to nothing (at `to`).
struct Fade {
    double from;
    double to;
};

// Draws the runs left to right from `baseline`; returns where the line ends.
// With a fade the text is painted with a gradient, so the fade touches only
// this text and no layer is needed.
double drawRuns(QPainter& painter, QPointF baseline, const QList<TextRun>& runs, std::optional<Fade> fade = {});

// Width and the tallest ascent and descent of a line of runs.
double runsWidth(const QList<TextRun>& runs);
double runsAscent(const QList<TextRun>& runs);
double runsDescent(const QList<TextRun>& runs);

} // namespace nookly
