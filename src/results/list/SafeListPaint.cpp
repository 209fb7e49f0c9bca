/*
 * Geometry and painting for the list view as free functions. `listColumn`, `listRowTop`,
 * `listRowAt` and `listContentHeight` share one row stride, height plus rule. `paintListRow` draws
 * a row from pre-shaped texts under the painter's current opacity. The header functions draw a
 * backdrop and title whose sizes and opacities all come from a `HeaderLayout`.
 */
#include "results/list/SafeListPaint.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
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
    // A view 600 wide gives a column 520 wide at left 40. A view 1000 wide gives 740 at left 130.
    // A view narrower than both margins gives width 0.
    const double width = std::max(0.0, std::min(kListMaxWidth, viewWidth - 2 * kListSide));
    return {(viewWidth - width) / 2, width};
}

double listContentHeight(size_t rows)
{
    return kListTop + double(rows) * (kListRowHeight + kListRuleHeight) + kListBottom;
}

long long listRowAt(double contentY, size_t rows)
{
    if (contentY < kListTop)
        return -1;
    // The division by the stride picks the row whose row-plus-rule span holds the y.
    const auto index = (long long)std::floor((contentY - kListTop) / (kListRowHeight + kListRuleHeight));
    if (index >= (long long)rows)
        return -1;
    // The rule under a row belongs to no row.
    if (contentY - listRowTop(size_t(index)) >= kListRowHeight)
        return -1;
    return index;
}

double listRowTextWidth(const QRectF& row)
{
    // A row 740 wide leaves 740 - 28 - 86 - 16 = 610 for the texts.
    return std::max(0.0, row.width() - 2 * kRowInset - kSizeFrame - 16);
}

void paintListRow(QPainter& p, const QRectF& row, const ListFonts& f, const RowTexts& t, double on, double hover,
                  bool chosen)
{
    if (hover > 0)
        p.fillPath(continuousRect(row.adjusted(-kRowInset, 0, kRowInset, 0), 14), faded(Color::ink, 0.045 * hover));

    // The row's own opacities sit under the list's, which fades at a change of filter.
    const double list = p.opacity();
    // An unchosen row draws at 35 % of the list's opacity and a chosen one at 100 %, scaled in
    // between by `on`.
    const double dim = list * (0.35 + 0.65 * on);
    const QRectF content = row.adjusted(kRowInset, 0, -kRowInset, 0);

    // The size, trailing in its 86-point frame: a light number and a small unit.
    const QFontMetricsF& nm = f.numberMetrics;
    const double baseline = centredBaseline(nm, row.top(), row.height());
    const double sizeRight = content.right();
    p.setOpacity(dim);
    p.setFont(f.unit);
    p.setPen(QColor(Color::ink3));
    t.unit.draw(p, QPointF(sizeRight - t.unitWidth, baseline));
    p.setFont(f.number);
    p.setPen(QColor(Color::ink));
    // The number ends `unitSpace` before the unit, and its pieces are placed at their own offsets
    // from that start.
    const double numberLeft = sizeRight - t.unitWidth - f.unitSpace - t.numberWidth;
    for (const RowTexts::Piece& piece : t.number)
        piece.text.draw(p, QPointF(numberLeft + piece.x, baseline));
    const double sizeLeft = sizeRight - kSizeFrame;

    // The hint, only while hovered.
    if (hover > 0) {
        const QFontMetricsF& hm = f.unitMetrics;
        const LaidText& hint = chosen ? f.keepHint : f.includeHint;
        const double hintWidth = chosen ? f.keepHintWidth : f.includeHintWidth;
        // The hint fades with hover only, not with `on`, so it stays readable on a dimmed row.
        p.setOpacity(list * hover);
        p.setFont(f.unit);
        p.setPen(QColor(Color::ink2));
        hint.draw(p, QPointF(sizeLeft - 16 - hintWidth, centredBaseline(hm, row.top(), row.height())));
    }

    // Name over what removal means, one line each, centred as a pair.
    const QFontMetricsF& am = f.nameMetrics;
    const QFontMetricsF& bm = f.whatMetrics;
    const double pair = am.height() + 3 + bm.height();
    // The two lines plus a 3-point gap are centred on the row's middle.
    const double top = row.center().y() - pair / 2;
    p.setOpacity(dim);
    p.setFont(f.name);
    p.setPen(QColor(Color::ink));
    t.name.draw(p, QPointF(content.left(), top + am.ascent()));
    p.setFont(f.what);
    p.setPen(QColor(Color::ink3));
    t.what.draw(p, QPointF(content.left(), top + am.height() + 3 + bm.ascent()));
    // The list's opacity is restored, so the rule and the next row draw under it.
    p.setOpacity(list);

    p.fillRect(QRectF(row.left(), row.bottom(), row.width(), kListRuleHeight), faded(Color::ink, 0.06));
}

void paintHeaderBackdrop(QPainter& p, double width, const HeaderLayout& h)
{
    // The backdrop fades out from 0.6 of its height down; that mask is folded
    // into the two fills' gradients, so nothing needs a layer.
    const double height = h.backdropHeight;
    const QRectF area(0, 0, width, height);
    // The mask is 1 down to 0.6 of the height, then falls linearly to 0 at the bottom: at 0.8 it
    // is 0.5.
    const auto mask = [](double t) { return t <= 0.6 ? 1.0 : std::max(0.0, (1 - t) / 0.4); };
    if (h.materialOpacity > 0) {
        // The thin material stands in as the panel colour, growing with the collapse.
        QLinearGradient material(0, 0, 0, height);
        for (double t : {0.0, 0.6, 0.8, 1.0})
            material.setColorAt(t, faded(Color::panel, h.materialOpacity * mask(t)));
        p.fillRect(area, material);
    }
    // The canvas is 0.92 opaque at the top, eases to `midOpacity` at 0.7, then to 0 at the bottom.
    // With `midOpacity` 0.2, t = 0.35 gives 0.56.
    const auto canvasAt = [&](double t) {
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
    p.translate(column.left, h.top);
    // The title scales about its top-left corner at the column's left and `h.top`.
    p.scale(h.scale, h.scale);
    p.setFont(titleFont);
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(0, tm.ascent()), title);
    p.restore();

    // The summary stops drawing once collapse passes 0.4, where its opacity reaches 0, or when it
    // is empty.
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
