#include "results/boxmap/MapText.h"

#include "style/StyledText.h"
#include "style/kit/Fonts.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

struct LineImage {
    QImage image;
    QSizeF size; // points
};

QString keyOf(const QList<TextRun>& runs, qreal dpr)
{
    QString key = QString::number(dpr);
    for (const TextRun& r : runs)
        key += u'\x1f' + r.font.key() + u'\x1e' + QString::number(r.color.rgba(), 16) + u'\x1e' + r.text;
    return key;
}

QSizeF measure(const QList<TextRun>& runs, double* ascentOut = nullptr)
{
    double w = 0, ascent = 0, descent = 0;
    for (const TextRun& r : runs) {
        const QFontMetricsF m(r.font);
        w += m.horizontalAdvance(r.text);
        ascent = std::max(ascent, m.ascent());
        descent = std::max(descent, m.descent());
    }
    if (ascentOut)
        *ascentOut = ascent;
    return {w, ascent + descent};
}

const LineImage& lineImage(const QList<TextRun>& runs, qreal dpr)
{
    static QCache<QString, LineImage> cache(4000); // GUI thread only
    const QString key = keyOf(runs, dpr);
    if (LineImage* hit = cache.object(key))
        return *hit;
    double ascent = 0;
    const QSizeF size = measure(runs, &ascent);
    auto* line = new LineImage;
    line->size = size;
    line->image = QImage(int(std::ceil(size.width() * dpr)) + 1, int(std::ceil(size.height() * dpr)) + 1,
                         QImage::Format_ARGB32_Premultiplied);
    line->image.setDevicePixelRatio(dpr);
    line->image.fill(Qt::transparent);
    QPainter p(&line->image);
    p.setRenderHint(QPainter::TextAntialiasing);
    double x = 0;
    for (const TextRun& r : runs) {
        p.setFont(r.font);
        p.setPen(r.color);
        p.drawText(QPointF(x, ascent), r.text);
        x += QFontMetricsF(r.font).horizontalAdvance(r.text);
    }
    p.end();
    const LineImage* stored = line;
    cache.insert(key, line);
    return *stored;
}

} // namespace

const QFont& mapFont(double size, QFont::Weight weight)
{
    static QHash<qint64, QFont> fonts; // GUI thread only
    const qint64 half = std::llround(size * 2);
    const qint64 key = half * 1000 + int(weight);
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.insert(key, uiFont(double(half) / 2, weight));
    return *it;
}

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

QSizeF lineSize(const QList<TextRun>& runs)
{
    return measure(runs);
}

QRectF drawLine(QPainter& painter, QPointF at, const QList<TextRun>& runs, double scale)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Set at the pixels it will cover (a downscaled copy stays sharp).
    const LineImage& line = lineImage(runs, dpr);
    const QRectF target(at, QSizeF(double(line.image.width()) / dpr * scale, double(line.image.height()) / dpr * scale));
    if (scale != 1)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, line.image);
    return QRectF(at, line.size * scale);
}

void fadeInto(QPainter& painter, const QRectF& band, double from, double to, const QColor& fill)
{
    if (band.isEmpty())
        return;
    // A gradient fill is slow per pixel; the fade is set once per colour and
    // size and then copied.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int w = int(std::ceil(band.width() * dpr)), h = int(std::ceil(band.height() * dpr));
    const double f = (from - band.left()) * dpr, t = (to - band.left()) * dpr;
    static QCache<QString, QImage> cache(400); // GUI thread only
    const QString key = QString::number(fill.rgba(), 16) + u'/' + QString::number(w) + u'/' + QString::number(h) +
                        u'/' + QString::number(std::llround(f * 4)) + u'/' + QString::number(std::llround(t * 4));
    QImage* image = cache.object(key);
    if (!image) {
        image = new QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        image->fill(Qt::transparent);
        QLinearGradient g(f, 0, t, 0);
        QColor clear = fill;
        clear.setAlpha(0);
        g.setColorAt(0, clear);
        g.setColorAt(1, fill);
        QPainter p(image);
        p.fillRect(QRect(0, 0, w, h), g);
        p.end();
        cache.insert(key, image);
        image = cache.object(key);
    }
    painter.drawImage(QRectF(band.topLeft(), QSizeF(w / dpr, h / dpr)), *image);
}

} // namespace nookly
