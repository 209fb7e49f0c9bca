/*
 * Wraps plain text to the widget's width with `wrapLines`, turns the lines into baselines in
 * `lay`, and uses those lines both for height-for-width sizing and for painting. The layout
 * therefore always gets the height of exactly the lines painted.
 */
#include "results/drawer/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace nookly {

WrappedText::WrappedText(const QString& text, const QFont& font, Color color, int maxLines, double tracking,
                         QWidget* parent)
    : QWidget(parent), text_(text), color_(color), maxLines_(maxLines)
{
    QFont f = font;
    // Tracking is applied only when it is non-zero, leaving the given font's spacing alone
    // otherwise.
    if (tracking != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    setFont(f);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the layout ask for the wrapped height at each candidate width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines)
{
    QStringList lines;
    const QFontMetricsF m(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Every line is given at least 1 pt, so a zero or negative width still makes progress
        // instead of producing empty lines.
        line.setLineWidth(std::max(1.0, width));
        QString part = text.mid(line.textStart(), line.textLength());
        const bool more = line.textStart() + line.textLength() < text.size();
        // On the last allowed line, when text remains, the whole rest is elided instead, with runs
        // of whitespace and newlines collapsed to single spaces.
        if (n == maxLines - 1 && more)
            part = m.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
        // Trailing spaces and newlines left at a break are removed so they don't count as visible
        // text.
        while (part.endsWith(u' ') || part.endsWith(u'\n'))
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

std::vector<WrappedText::Line> WrappedText::lay(double width) const
{
    std::vector<Line> lines;
    const QFontMetricsF m(font());
    // The first baseline sits one ascent below the top, and each following line is one line
    // spacing lower.
    double y = m.ascent();
    for (const QString& part : wrapLines(text_, font(), width, maxLines_)) {
        lines.push_back({part, y});
        y += m.lineSpacing();
    }
    return lines;
}

int WrappedText::linesAt(int width) const
{
    return int(lay(width).size());
}

int WrappedText::heightForWidth(int width) const
{
    const QFontMetricsF m(font());
    // Even an empty text or a `maxLines` of 0 reserves one line. Three lines with ascent 10,
    // descent 3 and spacing 16 give 10 + 3 + 32 = 45.
    const int n = std::max(1, linesAt(width));
    return int(std::ceil(m.ascent() + m.descent() + (n - 1) * m.lineSpacing()));
}

QSize WrappedText::sizeHint() const
{
    // The preferred width is the text's single-line width, capped at 300 pt so long text wraps.
    const double w = std::min(QFontMetricsF(font()).horizontalAdvance(text_), 300.0);
    return {int(std::ceil(w)), heightForWidth(int(std::ceil(w)))};
}

QSize WrappedText::minimumSizeHint() const
{
    // Before the widget has a width, the hint's width stands in, so the minimum height still
    // matches a real wrap.
    return {0, heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

void WrappedText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(QColor(color_));
    for (const Line& line : lay(width()))
        p.drawText(QPointF(0, line.y), line.text);
}

} // namespace nookly
