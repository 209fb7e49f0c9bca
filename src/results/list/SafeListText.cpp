#include "results/list/SafeListText.h"

#include "style/TextFormat.h"
#include "style/kit/Fonts.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace nookly {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

LaidText::LaidText(const QString& s, const QFont& font) : text(s)
{
    text.setTextFormat(Qt::PlainText); // names are outside input
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out at its first drawing, in the painter's transform. It is placed
    // by its top, and its line is laid as here, so this ascent puts the
    // baseline exactly where drawText would.
    QTextLayout layout(s, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(1e6); // one line, never wrapped
        ascent = line.ascent();
    }
    layout.endLayout();
}

void LaidText::draw(QPainter& painter, QPointF baseline) const
{
    painter.drawStaticText(QPointF(baseline.x(), baseline.y() - ascent), text);
}

ListFonts::ListFonts()
    : name(uiFont(15)), what(uiFont(13)), number(uiFont(17, QFont::Light)), unit(uiFont(12)),
      nameMetrics(name), whatMetrics(what), numberMetrics(number), unitMetrics(unit)
{
    for (char16_t d = u'0'; d <= u'9'; ++d)
        digitCell = std::max(digitCell, numberMetrics.horizontalAdvance(QChar(d)));
    unitSpace = unitMetrics.horizontalAdvance(QLatin1Char(' '));
    const QString keep = QStringLiteral("Click to keep");
    const QString include = QStringLiteral("Click to include");
    keepHint = LaidText(keep, unit);
    includeHint = LaidText(include, unit);
    keepHintWidth = unitMetrics.horizontalAdvance(keep);
    includeHintWidth = unitMetrics.horizontalAdvance(include);
}

RowTexts layRowTexts(const ListFonts& f, const Item& item, double textWidth)
{
    RowTexts t;
    t.textWidth = textWidth;
    t.name = LaidText(f.nameMetrics.elidedText(item.name, Qt::ElideRight, textWidth), f.name);
    t.what = LaidText(f.whatMetrics.elidedText(item.ifRemoved, Qt::ElideRight, textWidth), f.what);

    const SizeText size = splitSize(item.gb);
    t.unit = LaidText(size.unit, f.unit);
    t.unitWidth = f.unitMetrics.horizontalAdvance(size.unit);
    // As drawTabular lays it: each digit centred in a cell of the widest
    // digit's width, other runs at their own advance.
    const QString& n = size.number;
    double x = 0;
    for (qsizetype i = 0; i < n.size();) {
        if (isDigit(n[i])) {
            const QString digit(n[i]);
            t.number.push_back({x + (f.digitCell - f.numberMetrics.horizontalAdvance(n[i])) / 2,
                                LaidText(digit, f.number)});
            x += f.digitCell;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n.size() && !isDigit(n[end]))
            ++end;
        const QString run = n.mid(i, end - i);
        t.number.push_back({x, LaidText(run, f.number)});
        x += f.numberMetrics.horizontalAdvance(run);
        i = end;
    }
    t.numberWidth = x;
    return t;
}

const RowTexts& RowTextCache::texts(const Item& item, double textWidth)
{
    Entry& entry = rows_[&item];
    if (entry.texts.textWidth != textWidth)
        entry.texts = layRowTexts(fonts_, item, textWidth);
    entry.used = true;
    return entry.texts;
}

void RowTextCache::endFrame()
{
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!it->second.used) {
            it = rows_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace nookly
