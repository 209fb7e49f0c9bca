#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QImage;
class QPainter;

namespace nookly {

// Draws the soft shadow that `shape` casts: `color` blurred by `radius` points
// and moved by `offset`, under whatever is drawn next. The blurred image is made
// once per shape, radius, colour and pixel ratio and then only copied, so a
// shadow under a moving or animating shape costs no blur per frame (shapes
// differing only in position share one image). GUI thread only.
void drawShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                QPointF offset = {});

// The same for a capsule (`capsule(rect)`), with one blur per height, radius,
// colour and pixel ratio whatever the width: for capsules that slide or grow.
void drawCapsuleShadow(QPainter& painter, const QRectF& rect, const QColor& color, double radius,
                       QPointF offset = {});

// Blurs an 8-bit mask (Format_Alpha8) in place: three box passes each way, close
// to a Gaussian of deviation `sigma` pixels. For canvases that blur a layer of
// their own.
void blurMask(QImage& mask, double sigma);

// The same for a picture of 32-bit pixels (premultiplied, or opaque), each
// channel on its own; other formats are converted to premultiplied first. What
// lies past the edges counts as clear.
void blurPicture(QImage& picture, double sigma);
// Whether `image` holds four channels of one byte each, which the blur and the
// backdrop treat byte by byte (a 30-bit buffer packs its channels otherwise).
bool hasByteChannels(const QImage& image);
// How many pixels a blur of `sigma` reaches past a pixel, at most.
int blurReach(double sigma);

// How many shadows have been blurred so far rather than copied (tests, benchmarks).
long long shadowBlurCount();

} // namespace nookly
