#include "style/kit/Backdrop.h"

#include "style/kit/BandPaint.h"
#include "style/kit/Shadow.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace nookly {

namespace {

long long allBlurs = 0;

// The buffer a top-level window is painted into, when it is an image.
const QImage* windowImage(QWidget* window)
{
    QBackingStore* store = window ? window->backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return image->isNull() ? nullptr : image;
}

// How far past the panel's edge the blur looks, in points: as far as it
// reaches, where the window has pixels there for it.
constexpr double kLookAround = 3 * Backdrop::sigma;

// The index `i` of a line of `n` pixels, mirrored at its ends.
int mirrored(int i, int n)
{
    if (n == 1)
        return 0;
    const int period = 2 * (n - 1);
    i = ((i % period) + period) % period;
    return i < n ? i : period - i;
}

// `image` mirrored `pad` pixels out past each edge: a blur near the edge then
// sees what is near the edge, not darkness, nor one pixel drawn out in a band.
QImage withEdgesMirrored(const QImage& image, int pad)
{
    const int w = image.width(), h = image.height();
    QImage out(w + 2 * pad, h + 2 * pad, image.format());
    for (int y = 0; y < out.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(mirrored(y - pad, h)));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < pad; ++x) {
            row[x] = in[mirrored(x - pad, w)];
            row[pad + w + x] = in[mirrored(w + x, w)];
        }
        std::memcpy(row + pad, in, size_t(w) * sizeof(QRgb));
    }
    return out;
}

// `image` (32-bit pixels) made `shrink` times smaller each way, each pixel the
// mean of the block it stands for (the last blocks are cut short).
QImage shrunk(const QImage& image, int shrink, QSize small)
{
    QImage out(small, QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    std::vector<std::uint32_t> sums(size_t(small.width()) * 4);
    for (int sy = 0; sy < small.height(); ++sy) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = sy * shrink, bottom = std::min(h, top + shrink);
        for (int y = top; y < bottom; ++y) {
            const uchar* in = image.constScanLine(y);
            for (int sx = 0, x = 0; sx < small.width(); ++sx) {
                std::uint32_t* sum = &sums[size_t(sx) * 4];
                for (const int end = std::min(w, x + shrink); x < end; ++x)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += in[x * 4 + c];
            }
        }
        uchar* row = out.scanLine(sy);
        for (int sx = 0; sx < small.width(); ++sx) {
            const int count = (bottom - top) * (std::min(w, (sx + 1) * shrink) - sx * shrink);
            for (int c = 0; c < 4; ++c)
                row[sx * 4 + c] = uchar((sums[size_t(sx) * 4 + c] + std::uint32_t(count / 2)) / std::uint32_t(count));
        }
    }
    return out;
}

} // namespace

Backdrop::Backdrop(QWidget* panel) : QObject(panel), panel_(panel) {}

void Backdrop::lookThrough(QWidget* behind)
{
    if (behind_ && behind_->window())
        behind_->window()->removeEventFilter(this);
    behind_ = behind;
    if (behind_ && behind_->window())
        behind_->window()->installEventFilter(this);
    sharp_ = QImage();
    blurred_ = QImage();
}

long long Backdrop::totalBlurs()
{
    return allBlurs;
}

bool Backdrop::eventFilter(QObject* watched, QEvent* event)
{
    // The window behind is about to paint a frame: look again once it has.
    if (behind_ && watched == behind_->window() && event->type() == QEvent::UpdateRequest && !recheckDue_ &&
        panel_->isVisible()) {
        recheckDue_ = true;
        QMetaObject::invokeMethod(this, [this] { recheck(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Backdrop::recheck()
{
    recheckDue_ = false;
    if (!behind_ || !panel_->isVisible() || area_.isEmpty())
        return;
    if (take(windowSource(area_))) {
        soft_ = QImage();
        blurred_ = QImage(); // blurred at the next paint, which this asks for
        panel_->update();
    }
}

Backdrop::Source Backdrop::panelSource(QPainter& painter, const QRectF& area) const
{
    Source source;
    QTransform toPixels;
    if (panel_->graphicsEffect()) {
        // The panel paints into a layer of its own, alone: what lies behind it
        // is in the window's buffer, painted already in this pass.
        QWidget* window = panel_->window();
        source.image = windowImage(window);
        if (!source.image)
            return {};
        const QPoint offset = panel_->mapTo(window, QPoint(0, 0));
        const qreal ratio = source.image->devicePixelRatio();
        toPixels = QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
    } else {
        source.image = targetImage(painter);
        toPixels = painter.deviceTransform();
    }
    if (!source.image || toPixels.type() > QTransform::TxScale)
        return {};
    // Around the panel only within its own widget (its shadow's room), which
    // this pass paints along with it: further out the buffer may be stale.
    const QRectF around = area.adjusted(-kLookAround, -kLookAround, kLookAround, kLookAround) & QRectF(panel_->rect());
    source.pixels = toPixels.mapRect(around).toAlignedRect() & source.image->rect();
    source.at = toPixels.inverted().map(QPointF(source.pixels.topLeft()));
    source.scale = toPixels.m11();
    // Only what this pass repaints shows what lies behind now; elsewhere the
    // buffer still holds the panel as last drawn.
    const QRegion system = painter.paintEngine()->systemClip();
    source.fresh = panel_->graphicsEffect() || system.isEmpty() ? QRegion(source.pixels) : system & source.pixels;
    return source;
}

Backdrop::Source Backdrop::windowSource(const QRectF& area) const
{
    QWidget* window = behind_ ? behind_->window() : nullptr;
    Source source;
    source.image = windowImage(window);
    if (!source.image)
        return {};
    const QPointF offset = panel_->mapToGlobal(QPointF(0, 0)) - window->mapToGlobal(QPointF(0, 0));
    const qreal ratio = source.image->devicePixelRatio();
    const QTransform toPixels = QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
    const QRectF around = area.adjusted(-kLookAround, -kLookAround, kLookAround, kLookAround);
    source.pixels = toPixels.mapRect(around).toAlignedRect() & source.image->rect();
    source.at = toPixels.inverted().map(QPointF(source.pixels.topLeft()));
    source.scale = ratio;
    // The window's buffer holds its whole last frame.
    source.fresh = QRegion(source.pixels);
    return source;
}

bool Backdrop::take(const Source& source)
{
    if (!source.image || source.pixels.isEmpty())
        return false;
    const QImage& image = *source.image;
    if (!hasByteChannels(image)) {
        // An unusual buffer: compared and kept whole, in a format of our own.
        QImage copy = image.copy(source.pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const bool changed = copy != sharp_;
        sharp_ = std::move(copy);
        taken_ = source.pixels;
        from_ = source.image;
        return changed;
    }
    const bool same = from_ == source.image && taken_ == source.pixels && sharp_.format() == image.format();
    if (!same) {
        sharp_ = image.copy(source.pixels);
        taken_ = source.pixels;
        from_ = source.image;
        return true;
    }
    bool changed = false;
    for (const QRect& part : source.fresh) {
        const size_t bytes = size_t(part.width()) * 4;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const uchar* now = image.constScanLine(y) + part.left() * 4;
            uchar* kept = sharp_.scanLine(y - taken_.top()) + (part.left() - taken_.left()) * 4;
            if (std::memcmp(now, kept, bytes) != 0) {
                std::memcpy(kept, now, bytes);
                changed = true;
            }
        }
    }
    return changed;
}

void Backdrop::blur(qreal scale, const QPainterPath& shape)
{
    ++blurs_;
    ++allBlurs;
    // Blurred small, then scaled up: the blur leaves nothing a smaller copy
    // would lose, and costs a fraction.
    const double deviation = sigma * scale;
    const int shrink = std::max(1, int(deviation / 4));
    const QSize full = sharp_.size();
    const QSize small(std::max(1, (full.width() + shrink - 1) / shrink),
                      std::max(1, (full.height() + shrink - 1) / shrink));
    // An opaque buffer's pixels read as premultiplied ones alike.
    const QImage from = sharp_.format() == QImage::Format_ARGB32
                            ? sharp_.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            : sharp_;
    QImage reduced = shrunk(from, shrink, small);
    const double smallDeviation = deviation / shrink;
    const int pad = blurReach(smallDeviation) + 1;
    QImage padded = withEdgesMirrored(reduced, pad);
    blurPicture(padded, smallDeviation);
    soft_ = padded.copy(pad, pad, small.width(), small.height());
    softScale_ = scale;
    cut(shape);
}

void Backdrop::cut(const QPainterPath& shape)
{
    // Scaled up and cut to the panel's shape once, here: each frame then only
    // copies it, whatever the panel draws over it.
    const QSize full = sharp_.size();
    const qreal scale = softScale_;
    blurred_ = QImage(full, QImage::Format_ARGB32_Premultiplied);
    blurred_.fill(Qt::transparent);
    {
        QPainter p(&blurred_);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        p.translate(-at_);
        QBrush brush(soft_);
        brush.setTransform(QTransform::fromScale(double(full.width()) / soft_.width() / scale,
                                                 double(full.height()) / soft_.height() / scale) *
                           QTransform::fromTranslate(at_.x(), at_.y()));
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPath(shape);
    }
    blurred_.setDevicePixelRatio(scale);
    cutTo_ = shape;
}

void Backdrop::capture(QPainter& painter, const QPainterPath& shape)
{
    area_ = shape.boundingRect();
    const Source source = behind_ ? windowSource(area_) : panelSource(painter, area_);
    if (!source.image || source.pixels.isEmpty())
        return;
    const bool changed = take(source);
    at_ = source.at;
    if (changed || blurred_.isNull())
        blur(source.scale, shape);
    else if (shape != cutTo_)
        cut(shape);
}

void Backdrop::paint(QPainter& painter) const
{
    if (!blurred_.isNull())
        painter.drawImage(at_, blurred_);
}

} // namespace nookly
