#pragma once

#include "core/items/Item.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

#include <unordered_map>
#include <vector>

class QPainter;

namespace nookly {

// A text shaped once, drawn again and again with its baseline at a point.
struct LaidText {
    LaidText() = default;
    LaidText(const QString& text, const QFont& font);
    // With the painter's pen; the painter's font must be the one it was laid in.
    void draw(QPainter& painter, QPointF baseline) const;

    QStaticText text;
    double ascent = 0; // of the line it was laid on
};

// The fonts of the list's rows and their metrics, made once per list rather
// than once per row and frame.
struct ListFonts {
    ListFonts();

    QFont name;   // 15
    QFont what;   // 13
    QFont number; // 17 light
    QFont unit;   // 12, also the hint's
    QFontMetricsF nameMetrics;
    QFontMetricsF whatMetrics;
    QFontMetricsF numberMetrics;
    QFontMetricsF unitMetrics;
    double digitCell = 0; // of the number font: the widest digit
    double unitSpace = 0; // a blank before the unit
    LaidText keepHint;
    LaidText includeHint;
    double keepHintWidth = 0;
    double includeHintWidth = 0;
};

// One row's texts, shaped and laid out once while the row stays in view: the
// name and what removal means, each elided to the text column, and the size's
// number (digits of equal width) and unit.
struct RowTexts {
    struct Piece {
        double x = 0; // from the number's left edge
        LaidText text;
    };
    double textWidth = -1; // the column the texts were elided to
    LaidText name;
    LaidText what;
    std::vector<Piece> number;
    double numberWidth = 0;
    LaidText unit;
    double unitWidth = 0;
};

RowTexts layRowTexts(const ListFonts& fonts, const Item& item, double textWidth);

// The laid-out texts of the rows in view, by item. Rows that leave the view
// drop theirs, so the cache stays as small as a screen.
class RowTextCache {
public:
    const ListFonts& fonts() const { return fonts_; }
    const RowTexts& texts(const Item& item, double textWidth);
    // After a frame: forgets the rows it did not ask for.
    void endFrame();
    // The items changed: their addresses may now be others'.
    void clear() { rows_.clear(); }

private:
    struct Entry {
        RowTexts texts;
        bool used = false;
    };
    ListFonts fonts_;
    std::unordered_map<const Item*, Entry> rows_;
};

} // namespace nookly
