#include "results/boxmap/MapText.h"

#include "style/StyledText.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

struct FontEntry {
    QFont font;
    double ascent;
    double descent;
};

QHash<qint64, FontEntry>& fonts()
{
    static QHash<qint64, FontEntry> cache; // GUI thread only
    return cache;
}

const FontEntry& entry(double size, QFont::Weight weight)
{
    const qint64 key = std::llround(size * 2) * 1000 + int(weight);
    auto it = fonts().find(key);
    if (it == fonts().end()) {
        const QFont f = uiFont(double(std::llround(size * 2)) / 2, weight);
        const QFontMetricsF m(f);
        it = fonts().insert(key, FontEntry{f, m.ascent(), m.descent()});
    }
    return *it;
}

} // namespace

const QFont& mapFont(double size, QFont::Weight weight) { return entry(size, weight).font; }

double mapAscent(const QFont& font) { return QFontMetricsF(font).ascent(); }
double mapDescent(const QFont& font) { return QFontMetricsF(font).descent(); }

QList<TextRun> sizeRuns(const QString& number, const QFont& numberFont, double tracking, const QString& unit,
                        const QFont& unitFont, const QColor& color, const QColor& unitColor)
{
    QList<TextRun> runs;
    const StyledText tracked = tight(number, tracking);
    for (const StyledText::Run& r : tracked.runs()) {
        QFont f = numberFont;
        if (r.tracking != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, r.tracking);
        runs.append(TextRun{r.text, f, color});
    }
    runs.append(TextRun{QStringLiteral(" ") + unit, unitFont, unitColor});
    return runs;
}

double drawRuns(QPainter& painter, QPointF baseline, const QList<TextRun>& runs, std::optional<Fade> fade)
{
    for (const TextRun& run : runs) {
        painter.setFont(run.font);
        if (fade) {
            QLinearGradient g(fade->from, 0, fade->to, 0);
            QColor clear = run.color;
            clear.setAlphaF(0);
            g.setColorAt(0, run.color);
            g.setColorAt(1, clear);
            painter.setPen(QPen(QBrush(g), 1));
        } else {
            painter.setPen(run.color);
        }
        painter.drawText(baseline, run.text);
        baseline.rx() += QFontMetricsF(run.font).horizontalAdvance(run.text);
    }
    return baseline.x();
}

double runsWidth(const QList<TextRun>& runs)
{
    double w = 0;
    for (const TextRun& r : runs)
        w += QFontMetricsF(r.font).horizontalAdvance(r.text);
    return w;
}

double runsAscent(const QList<TextRun>& runs)
{
    double a = 0;
    for (const TextRun& r : runs)
        a = std::max(a, QFontMetricsF(r.font).ascent());
    return a;
}

double runsDescent(const QList<TextRun>& runs)
{
    double d = 0;
    for (const TextRun& r : runs)
        d = std::max(d, QFontMetricsF(r.font).descent());
    return d;
}

} // namespace nookly
