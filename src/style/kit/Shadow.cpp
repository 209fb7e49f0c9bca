#include "style/kit/Shadow.h"

#include "style/kit/RoundedDivide.h"
#include "style/kit/Shapes.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace nookly {

namespace {

// Buffers kept between blurs, one set per thread: a frame's blur would
// otherwise fetch fresh pages for them every time.
struct BlurScratch {
    std::vector<uchar> line;
    std::vector<uchar> kept;
    std::vector<std::uint16_t> sums16;
    std::vector<std::uint32_t> sums32;
};

// Three box passes of `r` pixels along each row, the row staying in cache
// between them. `channels` bytes make a pixel; each is summed on its own.
void boxRows(QImage& img, int r, int channels, BlurScratch& scratch)
{
    const int w = img.width(), h = img.height();
    const RoundedDivide divide(2 * r + 1);
    // zeros for r pixels past either end
    scratch.line.assign((size_t(w) + size_t(2 * r + 1)) * size_t(channels), 0);
    uchar* const padded = scratch.line.data() + r * channels;
    for (int y = 0; y < h; ++y) {
        uchar* const row = img.scanLine(y);
        for (int pass = 0; pass < 3; ++pass) {
            std::copy_n(row, size_t(w) * size_t(channels), padded);
            for (int c = 0; c < channels; ++c) {
                std::uint32_t sum = 0;
                for (int i = -r; i < r; ++i)
                    sum += padded[i * channels + c];
                for (int x = 0; x < w; ++x) {
                    sum += padded[(x + r) * channels + c];
                    row[x * channels + c] = divide(sum);
                    sum -= padded[(x - r) * channels + c];
                }
            }
        }
    }
}

// One box pass down the columns, a row at a time with a running sum per
// column: walking each column on its own reads a new cache line at every
// pixel. Each row is set aside as it is overwritten, until it leaves the box.
template <typename Sum, typename Divide>
void boxColumnsWith(QImage& img, int r, const Divide divide, std::vector<Sum>& sums, std::vector<uchar>& kept)
{
    const int h = img.height();
    // Each byte of a row is a column of its own, whatever pixel it belongs to.
    const size_t w = size_t(img.width()) * size_t(img.depth() / 8);
    // Raw rows: scanLine() checks for sharing on every call.
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    sums.assign(w, 0);
    kept.resize(w * size_t(r + 1));
    Sum* __restrict const sum = sums.data();
    for (int y = 0; y < r && y < h; ++y) {
        const uchar* __restrict const in = bits + y * stride;
        for (size_t x = 0; x < w; ++x)
            sum[x] = Sum(sum[x] + in[x]);
    }
    for (int y = 0; y < h; ++y) {
        uchar* __restrict const out = bits + y * stride;
        if (y + r < h) {
            const uchar* __restrict const add = bits + (y + r) * stride;
            for (size_t x = 0; x < w; ++x)
                sum[x] = Sum(sum[x] + add[x]);
        }
        std::memcpy(kept.data() + size_t(y % (r + 1)) * w, out, w);
        for (size_t x = 0; x < w; ++x)
            out[x] = divide(sum[x]);
        if (y - r >= 0) {
            const uchar* __restrict const drop = kept.data() + size_t((y - r) % (r + 1)) * w;
            for (size_t x = 0; x < w; ++x)
                sum[x] = Sum(sum[x] - drop[x]);
        }
    }
}

void boxColumns(QImage& img, int r, BlurScratch& scratch)
{
    const RoundedDivide16 narrow(2 * r + 1);
    if (narrow.exact())
        boxColumnsWith(img, r, narrow, scratch.sums16, scratch.kept);
    else
        boxColumnsWith(img, r, RoundedDivide(2 * r + 1), scratch.sums32, scratch.kept);
}

// Three box passes each way come close to a Gaussian of deviation sigma. All
// rows first, then all columns: each direction's passes run back to back.
int boxRadius(double sigma)
{
    return std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

void blur(QImage& img, double sigma)
{
    if (sigma <= 0 || img.isNull())
        return;
    const int r = boxRadius(sigma);
    static thread_local BlurScratch scratch;
    boxRows(img, r, img.depth() / 8, scratch);
    for (int pass = 0; pass < 3; ++pass)
        boxColumns(img, r, scratch);
}

struct Blurred {
    QImage image;   // tinted, premultiplied
    QPointF origin; // where its top-left goes, relative to the shape's bounds' top-left
};

QString keyFor(const QPainterPath& local, const QColor& color, double radius, qreal dpr)
{
    QString key;
    key.reserve(32 + local.elementCount() * 16);
    key += QString::number(color.rgba(), 16) + u'/' + QString::number(radius) + u'/' + QString::number(dpr);
    for (int i = 0; i < local.elementCount(); ++i) {
        const auto e = local.elementAt(i);
        key += u'/' + QString::number(int(e.type)) + u',' + QString::number(std::round(e.x * 64) / 64) + u',' +
               QString::number(std::round(e.y * 64) / 64);
    }
    return key;
}

} // namespace

void blurMask(QImage& mask, double sigma)
{
    blur(mask, sigma);
}

bool hasByteChannels(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

void blurPicture(QImage& picture, double sigma)
{
    if (!hasByteChannels(picture))
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    blur(picture, sigma);
}

int blurReach(double sigma)
{
    if (sigma <= 0)
        return 0;
    return 3 * boxRadius(sigma);
}

namespace {

// How many shadows have been blurred, not copied from the cache.
long long blursMade = 0;

Blurred makeBlurred(const QPainterPath& local, const QColor& color, double radius, qreal dpr)
{
    ++blursMade;
    const QRectF bounds = local.boundingRect();
    // The blur radius is taken as twice the deviation, as drawing systems do.
    const double sigma = radius / 2 * dpr;
    const int pad = int(std::ceil(3 * sigma)) + 1;
    const QSize size(int(std::ceil(bounds.width() * dpr)) + 2 * pad, int(std::ceil(bounds.height() * dpr)) + 2 * pad);
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(pad, pad);
        p.scale(dpr, dpr);
        p.fillPath(local, Qt::black);
    }
    blur(mask, sigma);
    QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    tinted.setDevicePixelRatio(dpr);
    return {std::move(tinted), QPointF(-pad / dpr, -pad / dpr)};
}

// The tinted blur of `local` (a shape whose bounds start at the origin), from
// the cache or made now; one too large to keep is left in `uncached`.
const Blurred& blurred(const QPainterPath& local, const QColor& color, double radius, qreal dpr,
                       std::optional<Blurred>& uncached)
{
    // Bitmaps of about 16 MB at most; a screen rarely needs more than a handful.
    static QCache<QString, Blurred> cache(16 * 1024 * 1024);
    const QString key = keyFor(local, color, radius, dpr);
    if (const Blurred* hit = cache.object(key))
        return *hit;
    Blurred made = makeBlurred(local, color, radius, dpr);
    const qsizetype cost = qsizetype(made.image.width()) * made.image.height() * 4;
    if (cost > cache.maxCost())
        return uncached.emplace(std::move(made));
    cache.insert(key, new Blurred(std::move(made)), cost);
    return *cache.object(key);
}

qreal pixelRatio(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

} // namespace

void drawShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius, QPointF offset)
{
    if (shape.isEmpty() || color.alpha() == 0)
        return;
    const QRectF bounds = shape.boundingRect();
    std::optional<Blurred> uncached;
    const Blurred& image = blurred(shape.translated(-bounds.topLeft()), color, radius, pixelRatio(painter), uncached);
    painter.drawImage(bounds.topLeft() + image.origin + offset, image.image);
}

void drawCapsuleShadow(QPainter& painter, const QRectF& rect, const QColor& color, double radius, QPointF offset)
{
    // A capsule's blur is even along its straight middle, so a capsule of any
    // width is one short capsule's blur with its middle column repeated: a slide
    // or a growing capsule copies pixels each frame and never blurs again.
    const double reach = 3 * radius / 2 + 1; // how far the blur reaches, in points
    const double shortWidth = rect.height() + 2 * reach;
    if (rect.isEmpty() || color.alpha() == 0 || rect.width() <= shortWidth + 1)
        return drawShadow(painter, capsule(rect), color, radius, offset);

    const qreal dpr = pixelRatio(painter);
    std::optional<Blurred> uncached;
    const Blurred& base = blurred(capsule(QRectF(0, 0, shortWidth, rect.height())), color, radius, dpr, uncached);
    const QImage& from = base.image;
    const int extra = int(std::lround((rect.width() - shortWidth) * dpr));
    const int middle = from.width() / 2;
    QImage stretched(from.width() + extra, from.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < from.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(stretched.scanLine(y));
        std::memcpy(out, in, size_t(middle) * sizeof(QRgb));
        std::fill(out + middle, out + middle + extra, in[middle]);
        std::memcpy(out + middle + extra, in + middle, size_t(from.width() - middle) * sizeof(QRgb));
    }
    stretched.setDevicePixelRatio(dpr);
    painter.drawImage(rect.topLeft() + base.origin + offset, stretched);
}

long long shadowBlurCount()
{
    return blursMade;
}

} // namespace nookly
