#pragma once

#include <functional>

#include <QPainterPath>

class QImage;
class QPainter;
class QRectF;

namespace nookly {

// Runs `paint` once for each horizontal band of what `painter` may paint, all
// bands at the same time on threads of the global pool, while the caller waits.
// Each call gets a painter of its own over its band's rows of the same pixels,
// set up as `painter` is (transform, clip, hints, font, opacity, composition
// mode, brush origin; a clip path counts as its region, without its soft edge),
// so the bands together paint what one call on `painter` would, pixel for
// pixel: a frame of large translucent fills costs about one band's time
// instead of the whole. Each call also gets the part of the canvas its band can
// reach, in `painter`'s coordinates: a shape wholly outside it may be skipped,
// as Qt would flatten and scan it only to find nothing to paint.
//
// `paint` runs on several threads at once: it may read shared data but must
// not change it, nor use caches that are not safe across threads (text
// layouts). Where `painter` does not paint into an image, or its transform
// turns or shears, `paint` runs once on `painter` itself, on one thread of the
// pool.
using BandPainting = std::function<void(QPainter& band, const QRectF& reach)>;
void paintInBands(QPainter& painter, const BandPainting& paint);

// The image `painter` paints into in the end (a widget's window buffer, a
// grab's pixmap), or null when that is not an image.
QImage* targetImage(QPainter& painter);

// `path` with data of its own, for one band to draw. A path may be shared by
// the bands only through this: Qt keeps what a drawn path is converted to, and
// its bounds, in the path's shared data, written unguarded on first use, so
// bands drawing one path at once would race (and leak, or free what another
// band still reads).
QPainterPath bandCopy(const QPainterPath& path);

} // namespace nookly
