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
    if (tracking != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    setFont(f);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::vector<WrappedText::Line> WrappedText::lay(double width) const
{
    std::vector<Line> lines;
    const QFontMetricsF m(font());
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = m.ascent();
    for (int n = 0; n < maxLines_; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        QString part = text_.mid(line.textStart(), line.textLength());
        const bool more = line.textStart() + line.textLength() < text_.size();
        if (n == maxLines_ - 1 && more)
            part = m.elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width);
        while (part.endsWith(u' ') || part.endsWith(u'\n'))
            part.chop(1);
        lines.push_back({part, y});
        y += m.lineSpacing();
    }
    layout.endLayout();
    return lines;
}

int WrappedText::linesAt(int width) const
{
    return int(lay(width).size());
}

int WrappedText::heightForWidth(int width) const
{
    const QFontMetricsF m(font());
    const int n = std::max(1, linesAt(width));
    return int(std::ceil(m.ascent() + m.descent() + (n - 1) * m.lineSpacing()));
}

QSize WrappedText::sizeHint() const
{
    const double w = std::min(QFontMetricsF(font()).horizontalAdvance(text_), 300.0);
    return {int(std::ceil(w)), heightForWidth(int(std::ceil(w)))};
}

QSize WrappedText::minimumSizeHint() const
{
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
