#include "style/kit/BandPaint.h"

#include "platform/desktop/Appearance.h"
#include "style/kit/OneThreadPaint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace nookly {

namespace {

// Bands are about this many rows, taken in turn by whichever thread is free:
// the middle of a frame holds more than its edges, and many thin bands even
// the work out. Thinner, and a band's own set-up outweighs what it saves.
constexpr int kBandRows = 48;
// Past this many threads the fills wait on memory, not on processors.
constexpr int kMaxWorkers = 8;

// What `painter` may paint, in the image's pixels: the window system's clip
// (a widget's exposed area, already in pixels) and the painter's own.
QRegion paintableArea(QPainter& painter, const QImage& image)
{
    QRegion area(image.rect());
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty())
        area &= system;
    if (painter.hasClipping())
        area &= painter.deviceTransform().map(painter.clipRegion());
    return area;
}

// How the caller's painter is set up, read once on the caller's thread.
struct PainterSetup {
    QTransform toPixels;
    QPainter::RenderHints hints;
    QFont font;
    qreal opacity = 1;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QPointF brushOrigin;
};

void paintBand(QImage& image, int top, int rows, const QRegion& area, const PainterSetup& like,
               const BandPainting& paint)
{
    QImage band(image.bits() + qsizetype(top) * image.bytesPerLine(), image.width(), rows, image.bytesPerLine(),
                image.format());
    const qreal ratio = image.devicePixelRatio();
    band.setDevicePixelRatio(ratio);
    QPainter p(&band);
    const QRect whole(0, 0, image.width(), rows);
    const QRegion clip = area.translated(0, -top) & whole;
    if (clip != QRegion(whole)) {
        // Set while the transform maps pixels to pixels, so that rectangles
        // stay rectangles.
        p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        p.setClipRegion(clip);
    }
    p.setWorldTransform(like.toPixels * QTransform::fromTranslate(0, -top) *
                        QTransform::fromScale(1 / ratio, 1 / ratio));
    p.setRenderHints(like.hints);
    p.setFont(like.font);
    p.setOpacity(like.opacity);
    p.setCompositionMode(like.mode);
    p.setBrushOrigin(like.brushOrigin);
    const QRect reach = (area & QRect(0, top, image.width(), rows)).boundingRect();
    paint(p, like.toPixels.inverted().mapRect(QRectF(reach)));
}

} // namespace

QImage* targetImage(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->isNull() ? nullptr : image;
}

QPainterPath bandCopy(const QPainterPath& path)
{
    QPainterPath copy;
    copy.setFillRule(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            copy.moveTo(e);
        } else if (e.isLineTo()) {
            copy.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            copy.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return copy;
}

void paintInBands(QPainter& painter, const BandPainting& paint)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool->contains(QThread::currentThread())) {
        // From the GUI thread Qt would split every large fill of this
        // thread's band again, over the same pool.
        paintOnOneThread([&] { paintInBands(painter, paint); });
        return;
    }
    QImage* image = targetImage(painter);
    const QRegion area = image ? paintableArea(painter, *image) : QRegion();
    const QRect box = area.boundingRect();
    const int bands = box.height() / kBandRows;
    const int workers = std::min({QThread::idealThreadCount(), kMaxWorkers, bands});
    if (!image || workers < 2 || painter.deviceTransform().type() > QTransform::TxScale) {
        // Without an image, what the painter reaches is not known: anywhere.
        const QRectF reach = image ? painter.deviceTransform().inverted().mapRect(QRectF(box))
                                   : QRectF(QPointF(-1e9, -1e9), QSizeF(2e9, 2e9));
        paint(painter, reach);
        return;
    }

    // Bands are claimed one at a time by this thread and by helpers from the
    // pool, which may start late when the pool is busy (icon loading): this
    // thread waits for the bands, never for a helper. A helper reaches this
    // call's own data only through a band it claimed, and a helper that
    // starts after the last band was claimed finds nothing to do: the claims
    // are shared and outlive this call.
    struct Claims {
        explicit Claims(int bands) : bands(bands) {}
        const int bands;
        std::atomic<int> next = 0;
        std::atomic<int> painted = 0;
        QSemaphore allPainted;

        void paintEach(const std::function<void(int)>& paintOne)
        {
            for (int i = next++; i < bands; i = next++) {
                paintOne(i);
                if (++painted == bands)
                    allPainted.release();
            }
        }
    };
    const auto claims = std::make_shared<Claims>(bands);
    const PainterSetup setup{painter.deviceTransform(), painter.renderHints(), painter.font(), painter.opacity(),
                             painter.compositionMode(), painter.brushOrigin()};
    const std::function<void(int)> paintOne = [&](int i) {
        const int top = box.top() + box.height() * i / bands;
        const int rows = box.top() + box.height() * (i + 1) / bands - top;
        paintBand(*image, top, rows, area, setup, paint);
    };
    const bool dark = Appearance::isDark();
    for (int w = 1; w < workers; ++w)
        pool->start([claims, paintOne, dark] {
            const Appearance::Scope as(dark);
            claims->paintEach(paintOne);
        });
    claims->paintEach(paintOne);
    claims->allPainted.acquire();
}

} // namespace nookly
