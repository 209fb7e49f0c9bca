#pragma once

#include <QGraphicsEffect>

namespace nookly {

// Fades a widget in over its top `top` points and out over its bottom `bottom`
// points, so that content scrolling under its edges melts away.
class EdgeFade : public QGraphicsEffect {
    Q_OBJECT
public:
    EdgeFade(double top, double bottom, QObject* parent = nullptr);

    static void apply(QImage& image, double top, double bottom);

protected:
    void draw(QPainter* painter) override;

private:
    double top_;
    double bottom_;
};

} // namespace nookly
