#pragma once

#include <QWidget>

namespace nookly {

// The small brand mark of the results screen's top bar: the box outline stroked
// in `ink2`, height·600/440 wide.
class LogoShape : public QWidget {
public:
    explicit LogoShape(double height = 18, QWidget* parent = nullptr);

    static QSizeF frameSize(double height);
    static double strokeWidth(double height); // never below 1.8 points
    static void paint(QPainter& painter, const QRectF& frame);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double height_;
};

} // namespace nookly
