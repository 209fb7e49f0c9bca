#pragma once

#include <QGraphicsEffect>
#include <QLinearGradient>

class QImage;

namespace nookly {

// Fades a widget toward some of its edges: its picture, exactly as large as the
// widget, is drawn through a mask of black (shown) to transparent (gone) that
// each kind of fade lays out over the widget's size.
class MaskFade : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    // Applies the mask to an image already drawn (premultiplied), over the whole of it.
    void applyTo(QImage& image) const;

protected:
    virtual QLinearGradient mask(QSizeF size) const = 0;
    void draw(QPainter* painter) override;
};

// Fades a widget in over its top `top` points and out over its bottom `bottom`
// points, so that content scrolling under its edges melts away.
class EdgeFade : public MaskFade {
public:
    EdgeFade(double top, double bottom, QObject* parent = nullptr) : MaskFade(parent), top_(top), bottom_(bottom) {}

protected:
    QLinearGradient mask(QSizeF size) const override;

private:
    double top_;
    double bottom_;
};

} // namespace nookly
