#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QFontMetricsF;
class QPainter;

namespace nookly {

// The interface font: Inter, with DejaVu Sans for what Inter lacks. Sizes are
// the design's points, drawn as logical pixels; `tracking` is added after each
// character, in points.
QFont uiFont(double size, QFont::Weight weight = QFont::Normal, double tracking = 0);

// The condensed width of the interface font, for labels set tight beside
// drawings: Roboto Condensed, else DejaVu Sans Condensed. Whole-point sizes.
QFont condensedFont(double size, QFont::Weight weight = QFont::Normal);

// The serif face of large titles: Caladea (fonts-crosextra-caladea), with DejaVu
// Serif for what it lacks. Same units as `uiFont`.
QFont serifFont(double size, QFont::Weight weight = QFont::Normal, double tracking = 0);

// Makes the interface font the application's default (13 pt), once.
void installUiFont();

// Texts with digits of equal width: Inter's figures are proportional and Qt 6.4
// cannot switch on the font's tabular figures, so every digit is laid in a cell
// as wide as the widest digit and centred there; other characters keep their
// own advance. A changing number then never makes the text beside it jump.
double tabularWidth(const QFont& font, const QString& text);
// Draws `text` that way with the painter's font and pen, starting at `baseline`
// (x, baseline y); returns the x where the text ends.
double drawTabular(QPainter& painter, QPointF baseline, const QString& text);

// The baseline that centres a line of text set in `metrics` in the band from
// `top`, `height` tall: the middle of the band, lowered by half of what the
// ascent exceeds the descent.
double centredBaseline(const QFontMetricsF& metrics, double top, double height);

} // namespace nookly
