/*
 * Builds a single line of text from styled runs, then measures and paints it. A constructor makes
 * at most one unstyled run. font and color fill in only runs that lack one, and operator+
 * concatenates runs, so styles given before joining stay with their part. size and drawCentred
 * measure each run with runFont, the same font that draw uses, so the measured widths match the
 * drawn advances.
 */
#include "style/StyledText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace nookly {

namespace {

// A run's tracking adds to any the font carries itself.
QFont runFont(const StyledText::Run& run, const QFont& fallback)
{
    QFont f = run.font.value_or(fallback);
    // Zero tracking leaves the font untouched, whatever spacing type it carries.
    if (run.tracking != 0) {
        // Only absolute spacing is added to: a font with 1 pt and a run with −1.5 end at −0.5 pt,
        // while a percentage spacing is replaced by the run's tracking alone.
        const double own = f.letterSpacingType() == QFont::AbsoluteSpacing ? f.letterSpacing() : 0;
        f.setLetterSpacing(QFont::AbsoluteSpacing, own + run.tracking);
    }
    return f;
}

} // namespace

StyledText::StyledText(const QString& text, double tracking)
{
    // Empty text makes no run, so it measures 0 × 0 and draws nothing.
    if (!text.isEmpty())
        runs_.append(Run{text, tracking, std::nullopt, std::nullopt});
}

StyledText StyledText::font(const QFont& font) const
{
    // Styling returns a copy, so one base text can be styled in several ways.
    StyledText out = *this;
    for (Run& run : out.runs_)
        if (!run.font)
            run.font = font;
    return out;
}

StyledText StyledText::color(const Color& color) const
{
    StyledText out = *this;
    for (Run& run : out.runs_)
        if (!run.color)
            run.color = color;
    return out;
}

StyledText StyledText::operator+(const StyledText& other) const
{
    StyledText out = *this;
    out.runs_.append(other.runs_);
    return out;
}

QString StyledText::plain() const
{
    QString text;
    for (const Run& run : runs_)
        text += run.text;
    return text;
}

QSizeF StyledText::size(const QFont& fallback) const
{
    double width = 0;
    double height = 0;
    for (const Run& run : runs_) {
        const QFontMetricsF m(runFont(run, fallback));
        width += m.horizontalAdvance(run.text);
        // The height is that of the tallest run's font; the run heights are not summed.
        height = std::max(height, m.height());
    }
    return {width, height};
}

void StyledText::draw(QPainter& painter, QPointF baseline) const
{
    const QFont painterFont = painter.font();
    const QPen painterPen = painter.pen();
    for (const Run& run : runs_) {
        const QFont f = runFont(run, painterFont);
        painter.setFont(f);
        // A run without a colour of its own uses the painter's pen as it was on entry.
        painter.setPen(run.color ? QPen(QColor(*run.color)) : painterPen);
        painter.drawText(baseline, run.text);
        // Each run starts where the previous one's advance ends, tracking included, because the
        // same font measures it.
        baseline.rx() += QFontMetricsF(f).horizontalAdvance(run.text);
    }
    // Restores the painter's font and pen so that the runs' styles do not leak into later drawing.
    painter.setFont(painterFont);
    painter.setPen(painterPen);
}

void StyledText::drawCentred(QPainter& painter, QPointF centre) const
{
    const QFont fallback = painter.font();
    double width = 0;
    double ascent = 0;
    double descent = 0;
    for (const Run& run : runs_) {
        const QFontMetricsF m(runFont(run, fallback));
        width += m.horizontalAdvance(run.text);
        ascent = std::max(ascent, m.ascent());
        descent = std::max(descent, m.descent());
    }
    // The baseline sits (ascent − descent)/2 below the centre. For example, ascent 10, descent 4
    // and centre y 50 give baseline 53, and the glyphs then span 43 to 57, centred on 50.
    draw(painter, QPointF(centre.x() - width / 2, centre.y() + (ascent - descent) / 2));
}

StyledText tight(const QString& text, double tracking)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toEnd();
    // Stepping back from the end finds the start of the last grapheme cluster. A single cluster
    // gives 0, and empty text gives a negative value.
    const qsizetype lastStart = graphemes.toPreviousBoundary();
    if (lastStart <= 0) // one grapheme or none
        return StyledText(text);
    // For example, "42" with tracking −2 gives a tracked "4" followed by an untracked "2".
    return StyledText(text.left(lastStart), tracking) + StyledText(text.mid(lastStart));
}

} // namespace nookly
