#pragma once

#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace nookly {

// The large brand mark of the start screen: the box outline in `ink` with the
// product name set inside it in two runs, "Nook" near the upper left and "ly"
// near the lower right.
class Wordmark : public QWidget {
public:
    // Where everything goes for a mark `height` points high (k = height/440
    // points per design unit).
    struct Layout {
        QSizeF size;      // 600k × 440k
        double stroke;    // 25k
        double fontSize;  // 110k, semibold
        double tracking;  // −1.5k
        QPointF first;    // centre of the first run: (186k, 112k)
        QPointF second;   // centre of the second run: (444k, 336k)
    };
    static Layout layout(double height);
    static void paint(QPainter& painter, QPointF topLeft, double height);

    explicit Wordmark(double height = 44, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double height_;
};

} // namespace nookly
