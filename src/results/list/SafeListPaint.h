#pragma once

#include "results/list/SafeListRows.h"
#include "results/list/SafeListText.h"
#include "core/items/Item.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace nookly {

// The drawing of the list view, as plain functions over what is shown: the
// view only decides which rows are visible and where.

// The column the rows and the header share: at most 740 points wide, 40 points
// from either side, centred.
struct ListColumn {
    double left = 0;
    double width = 0;
};
ListColumn listColumn(double viewWidth);

// Content y of row `index` (from the top of the list's content).
inline double listRowTop(size_t index)
{
    return kListTop + double(index) * (kListRowHeight + kListRuleHeight);
}
double listContentHeight(size_t rows);
// The row at content y, or -1.
long long listRowAt(double contentY, size_t rows);

// The width the name and what removal means have in a row: up to the size's
// frame, less a gap.
double listRowTextWidth(const QRectF& row);

// One row and its rule below: name and what removal means on the left, the
// hint while hovered, the size on the right, from the row's texts laid out for
// `listRowTextWidth(row)`. `on` 0 .. 1 dims an unchosen row; `hover` 0 .. 1
// lights the highlight and the hint.
void paintListRow(QPainter& p, const QRectF& row, const ListFonts& fonts, const RowTexts& texts, double on,
                  double hover, bool chosen);

// The header's backdrop over the top of the list, `width` wide, as it stands at
// collapse `h`.
void paintHeaderBackdrop(QPainter& p, double width, const HeaderLayout& h);
// The serif title scaled from its top-left corner and the summary beneath it.
void paintHeaderTexts(QPainter& p, const ListColumn& column, const HeaderLayout& h, const QString& title,
                      double titleOpacity, const QString& summary);

} // namespace nookly
