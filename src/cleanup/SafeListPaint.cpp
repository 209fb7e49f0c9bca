/*
 * Lays out and paints the clean-up list and its header. `listColumn` centres a capped column, and
 * `listContentHeight` and `listRowAt` map between row indices and content y with a rule under each
 * row. `paintListRow` draws a row's hover wash, its size in a fixed trailing frame, an optional
 * hint, and the name over its removal text, dimmed by `on`. The header functions draw a backdrop
 * that fades downward through gradients alone, and a scaled title with a summary.
 */
#include "cleanup/SafeListPaint.h"

#include "style/Color.h"
#include "style/TextFormat.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr double kSizeFrame = 86;
constexpr double kRowInset = 14;

} // namespace

ListColumn listColumn(double viewWidth)
{
    // The column width is the view minus both sides, capped at `kListMaxWidth` and never below 0,
    // and the column is centred.
    const double width = std::max(0.0, std::min(kListMaxWidth, viewWidth - 2 * kListSide));
    return {(viewWidth - width) / 2, width};
}

double listContentHeight(size_t rows)
{
    // Each row takes its height plus the rule beneath it, between the top and bottom margins.
    return kListTop + double(rows) * (kListRowHeight + kListRuleHeight) + kListBottom;
}

long long listRowAt(double contentY, size_t rows)
{
    if (contentY < kListTop)
        return -1;
    // Dividing by the row pitch (row plus rule) finds the row whose band holds y.
    const auto index = (long long)std::floor((contentY - kListTop) / (kListRowHeight + kListRuleHeight));
    if (index >= (long long)rows)
        return -1;
    // The rule under a row belongs to no row.
    if (contentY - listRowTop(size_t(index)) >= kListRowHeight)
        return -1;
    return index;
}

void paintListRow(QPainter& p, const QRectF& row, const Item& item, double on, double hover, bool chosen)
{
    // The hover wash reaches `kRowInset` past each side, and its strength grows with `hover`.
    if (hover > 0)
        p.fillPath(continuousRect(row.adjusted(-kRowInset, 0, kRowInset, 0), 14), faded(Color::ink, 0.045 * hover));

    // Content fades from 0.35 opacity at `on` 0 to full at 1.
    const double dim = 0.35 + 0.65 * on;
    const QRectF content = row.adjusted(kRowInset, 0, -kRowInset, 0);

    // The size, trailing in its 86-point frame: a light number and a small unit.
    const SizeText size = splitSize(item.gb);
    const QFont numberFont = uiFont(17, QFont::Light);
    const QFont unitFont = uiFont(12);
    const QFontMetricsF nm(numberFont);
    const QFontMetricsF um(unitFont);
    const double unitWidth = um.horizontalAdvance(size.unit);
    const double numberWidth = tabularWidth(numberFont, size.number);
    const double space = um.horizontalAdvance(QLatin1Char(' '));
    // The baseline centres the number's glyphs on the row's middle.
    const double baseline = row.center().y() + (nm.ascent() - nm.descent()) / 2;
    const double sizeRight = content.right();
    p.setOpacity(dim);
    p.setFont(unitFont);
    p.setPen(QColor(Color::ink3));
    // The unit ends at the content's right edge, and the number ends one unit-font space before
    // it.
    p.drawText(QPointF(sizeRight - unitWidth, baseline), size.unit);
    p.setFont(numberFont);
    p.setPen(QColor(Color::ink));
    drawTabular(p, QPointF(sizeRight - unitWidth - space - numberWidth, baseline), size.number);
    // The size has a fixed 86-point frame, so the texts to its left line up row after row.
    const double sizeLeft = sizeRight - kSizeFrame;

    // The hint, only while hovered.
    double textRight = sizeLeft - 16;
    if (hover > 0) {
        const QString hint = chosen ? QStringLiteral("Click to keep") : QStringLiteral("Click to include");
        const QFont hf = uiFont(12);
        const QFontMetricsF hm(hf);
        const double hintWidth = hm.horizontalAdvance(hint);
        p.setOpacity(hover);
        p.setFont(hf);
        p.setPen(QColor(Color::ink2));
        // The hint fades with `hover` and ends 16 points before the size frame.
        p.drawText(QPointF(sizeLeft - 16 - hintWidth, row.center().y() + (hm.ascent() - hm.descent()) / 2), hint);
    }

    // Name over what removal means, one line each, centred as a pair.
    const QFont nameFont = uiFont(15);
    const QFont whatFont = uiFont(13);
    const QFontMetricsF am(nameFont);
    const QFontMetricsF bm(whatFont);
    // The two lines with a 3-point gap form one block, and `top` centres that block in the row.
    const double pair = am.height() + 3 + bm.height();
    const double top = row.center().y() - pair / 2;
    // Clamped to 0 so a narrow row never elides to a negative width.
    const double textWidth = std::max(0.0, textRight - content.left());
    p.setOpacity(dim);
    p.setFont(nameFont);
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(content.left(), top + am.ascent()), am.elidedText(item.name, Qt::ElideRight, textWidth));
    p.setFont(whatFont);
    p.setPen(QColor(Color::ink3));
    p.drawText(QPointF(content.left(), top + am.height() + 3 + bm.ascent()),
               bm.elidedText(item.ifRemoved, Qt::ElideRight, textWidth));
    // Opacity goes back to 1 so the rule below is never dimmed.
    p.setOpacity(1);

    // The rule sits in the band under the row that `listRowAt` assigns to no row.
    p.fillRect(QRectF(row.left(), row.bottom(), row.width(), kListRuleHeight), faded(Color::ink, 0.06));
}

void paintHeaderBackdrop(QPainter& p, double width, const HeaderLayout& h)
{
    // The backdrop fades out from 0.6 of its height down; that mask is folded
    // into the two fills' gradients, so nothing needs a layer.
    const double height = h.backdropHeight;
    const QRectF area(0, 0, width, height);
    // The mask is 1 down to t 0.6, then falls linearly to 0 at the bottom; at t 0.8 it is 0.5.
    const auto mask = [](double t) { return t <= 0.6 ? 1.0 : std::max(0.0, (1 - t) / 0.4); };
    if (h.materialOpacity > 0) {
        // The thin material stands in as the panel colour, growing with the collapse.
        QLinearGradient material(0, 0, 0, height);
        // The stops include the mask's knee at 0.6, so the gradient follows its bend.
        for (double t : {0.0, 0.6, 0.8, 1.0})
            material.setColorAt(t, faded(Color::panel, h.materialOpacity * mask(t)));
        p.fillRect(area, material);
    }
    const auto canvasAt = [&](double t) {
        // The canvas runs from 0.92 at the top to `midOpacity` at 0.7, then down to 0 at the
        // bottom. With `midOpacity` 0.5, t 0.85 gives 0.25, and the mask makes that 0.094.
        if (t <= 0.7)
            return 0.92 + (h.midOpacity - 0.92) * t / 0.7;
        return h.midOpacity * (1 - t) / 0.3;
    };
    QLinearGradient canvas(0, 0, 0, height);
    for (double t : {0.0, 0.6, 0.7, 0.8, 0.9, 1.0})
        canvas.setColorAt(t, faded(Color::canvas, canvasAt(t) * mask(t)));
    p.fillRect(area, canvas);
}

void paintHeaderTexts(QPainter& p, const ListColumn& column, const HeaderLayout& h, const QString& title,
                      double titleOpacity, const QString& summary)
{
    const QFont titleFont = serifFont(64, QFont::Normal, -0.5);
    const QFontMetricsF tm(titleFont);
    p.save();
    p.setOpacity(titleOpacity);
    // Translating first and then scaling shrinks the title about its top-left at the column's left
    // edge.
    p.translate(column.left, h.top);
    p.scale(h.scale, h.scale);
    p.setFont(titleFont);
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(0, tm.ascent()), title);
    p.restore();

    // The summary is skipped while hidden or empty.
    if (h.summaryOpacity > 0 && !summary.isEmpty()) {
        const QFont sf = uiFont(13);
        const QFontMetricsF sm(sf);
        p.save();
        p.setOpacity(h.summaryOpacity);
        p.setFont(sf);
        p.setPen(QColor(Color::ink2));
        drawTabular(p, QPointF(column.left, h.top + h.summaryTop + sm.ascent()), summary);
        p.restore();
    }
}

} // namespace nookly
