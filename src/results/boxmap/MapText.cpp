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
#include <QTransform>
#include <QVarLengthArray>

#include <cmath>
#include <optional>

namespace nookly {

namespace {

struct LineImage {
    QImage image;
    QSizeF size; // points
};

// What sets a run apart, compared without formatting numbers into text.
struct RunKey {
    QString text;
    QString family;
    double points;
    int pixels;
    int weight;
    double spacing;
    bool italic;
    QRgb color;
    bool operator==(const RunKey&) const = default;
};

struct LineKey {
    QVarLengthArray<RunKey, 4> runs;
    qreal dpr;
    bool operator==(const LineKey& o) const { return dpr == o.dpr && runs == o.runs; }
};

size_t qHash(const LineKey& k, size_t seed = 0)
{
    for (const RunKey& r : k.runs)
        seed = qHashMulti(seed, r.text, r.points, r.pixels, r.weight, r.spacing, r.color);
    return qHashMulti(seed, k.dpr);
}

LineKey keyOf(const QList<TextRun>& runs, qreal dpr)
{
    LineKey key{{}, dpr};
    for (const TextRun& r : runs)
        key.runs.append(RunKey{r.text, r.font.family(), r.font.pointSizeF(), r.font.pixelSize(), r.font.weight(),
                               r.font.letterSpacing(), r.font.italic(), r.color.rgba()});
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

qreal pixelRatio(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// Set once per text, colours and pixel ratio; measured with it, so a frame
// never lays text out again.
const LineImage& lineImage(const QList<TextRun>& runs, qreal dpr)
{
    static QCache<LineKey, LineImage> cache(4000); // GUI thread only
    LineKey key = keyOf(runs, dpr);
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
    cache.insert(std::move(key), line);
    return *stored;
}

// The painter's mapping to device pixels when it only scales and moves.
std::optional<QTransform> plainDeviceMapping(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0)
        return std::nullopt;
    return t;
}

// Copies `image` pixel for pixel with its top-left corner at device pixel
// `at`: a blit, where a painter that scales for the pixel ratio would filter
// every pixel (and land between pixels).
void blit(QPainter& painter, QPoint at, const QImage& image)
{
    const QTransform world = painter.worldTransform();
    const QTransform device = painter.deviceTransform();
    // World transform that makes the device transform the identity.
    painter.setWorldTransform(device.inverted() * world);
    painter.drawImage(QRect(at, image.size()), image, image.rect());
    painter.setWorldTransform(world);
}

QImage fadeImage(int w, int h, double from, double to, const QColor& fill)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QLinearGradient g(from, 0, to, 0);
    QColor clear = fill;
    clear.setAlpha(0);
    g.setColorAt(0, clear);
    g.setColorAt(1, fill);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, w, h), g);
    return image;
}

// Under a rotating or shearing painter: the gradient itself.
void fadeScaled(QPainter& painter, const QRectF& band, double from, double to, const QColor& fill)
{
    QLinearGradient g(from, 0, to, 0);
    QColor clear = fill;
    clear.setAlpha(0);
    g.setColorAt(0, clear);
    g.setColorAt(1, fill);
    painter.fillRect(band, g);
}

struct FadeKey {
    QRgb fill;
    int w, h;
    qint64 from, to; // quarter pixels
    bool operator==(const FadeKey&) const = default;
};

size_t qHash(const FadeKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.fill, k.w, k.h, k.from, k.to);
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

QSizeF lineSize(const QPainter& painter, const QList<TextRun>& runs)
{
    return lineImage(runs, pixelRatio(painter)).size;
}

QRectF drawLine(QPainter& painter, QPointF at, const QList<TextRun>& runs, double scale)
{
    const qreal dpr = pixelRatio(painter);
    // Set at the pixels it will cover (a downscaled copy stays sharp).
    const LineImage& line = lineImage(runs, dpr);
    const std::optional<QTransform> device = plainDeviceMapping(painter);
    if (scale == 1 && device && device->m11() == dpr && device->m22() == dpr) {
        // Unscaled: copied at the nearest whole pixel.
        const QPointF p = device->map(at);
        blit(painter, QPoint(int(std::lround(p.x())), int(std::lround(p.y()))), line.image);
        return QRectF(at, line.size);
    }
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
    const std::optional<QTransform> device = plainDeviceMapping(painter);
    if (!device)
        return fadeScaled(painter, band, from, to, fill);
    // The band covers whole pixels inside its own rows, so it never spills
    // over the edge of the box it lies in; it is a copy of a fade set once per
    // colour and size (a gradient fill is slow per pixel).
    const QRectF d = device->mapRect(band);
    const int x0 = int(std::floor(d.left())), y0 = int(std::ceil(d.top()));
    const int w = int(std::ceil(d.right())) - x0, h = int(std::floor(d.bottom())) - y0;
    if (w <= 0 || h <= 0)
        return;
    const double f = device->map(QPointF(from, 0)).x() - x0, t = device->map(QPointF(to, 0)).x() - x0;
    static QCache<FadeKey, QImage> cache(400); // GUI thread only
    FadeKey key{fill.rgba(), w, h, std::llround(f * 4), std::llround(t * 4)};
    QImage* image = cache.object(key);
    if (!image) {
        image = new QImage(fadeImage(w, h, double(key.from) / 4, double(key.to) / 4, fill));
        cache.insert(key, image);
        image = cache.object(key);
    }
    blit(painter, QPoint(x0, y0), *image);
}

} // namespace nookly
