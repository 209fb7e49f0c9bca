/*
 * Paints the caption "Biggest inside" and then one 26 pt row per child node, each with a
 * kind-coloured dot, its name elided at the right and its formatted size right-aligned in tabular
 * digits. The constructor fixes the height from `sizeHint`, so the row count alone sets how tall
 * the widget is.
 */
#include "results/drawer/FolderDetails.h"

#include "core/items/SizeText.h"
#include "style/Color.h"
#include "style/KindStyle.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kRowHeight = 26;

QFont captionFont() { return uiFont(11, QFont::Medium); }

QFont rowFont() { return uiFont(13); }

} // namespace

FolderDetails::FolderDetails(QList<Node> children, QWidget* parent)
    : QWidget(parent), children_(std::move(children))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The width stays free for the layout, and the name column takes whatever width it gets.
    setFixedHeight(sizeHint().height());
}

QSize FolderDetails::sizeHint() const
{
    const QFontMetricsF m(captionFont());
    // The height is the caption height, 6 pt and 26 pt per child. With a 14 pt caption and 2
    // children that is 72. The 200 width is only a preference.
    return {200, int(std::ceil(m.height() + 6 + kRowHeight * double(children_.size())))};
}

void FolderDetails::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF cm(captionFont());
    p.setFont(captionFont());
    p.setPen(QColor(Color::ink3));
    p.drawText(QPointF(0, cm.ascent()), QStringLiteral("Biggest inside"));
    // The rows start 6 pt below the caption's full height, matching `sizeHint`.
    double top = cm.height() + 6;
    const QFont font = rowFont();
    const QFontMetricsF m(font);
    p.setFont(font);
    for (const Node& child : children_) {
        const double cy = top + kRowHeight / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(color(child.kind)));
        p.drawEllipse(QRectF(0, cy - 3.5, 7, 7));
        const QString size = fmtGB(child.gb);
        const double sizeWidth = tabularWidth(font, size);
        const double baseline = centredBaseline(m, top, kRowHeight);
        p.setPen(QColor(Color::ink2));
        drawTabular(p, QPointF(width() - sizeWidth, baseline), size);
        const double nameLeft = 7 + 8;
        // The name ends 16 pt before the size, after the 15 pt dot column. A width too small for
        // this is clamped to 0 when eliding.
        const double room = width() - sizeWidth - 8 - 8 - nameLeft;
        p.setPen(QColor(Color::ink));
        p.drawText(QPointF(nameLeft, baseline), m.elidedText(child.name, Qt::ElideRight, std::max(0.0, room)));
        top += kRowHeight;
    }
}

} // namespace nookly
