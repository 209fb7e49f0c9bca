#pragma once

#include <QGraphicsEffect>

namespace nookly {

// Fades a widget out toward its trailing edge: the first 82 % of its width shows
// unchanged, the last 18 % fades linearly to nothing. Apply with
// `widget->setGraphicsEffect(new FadeTail)`.
class FadeTail : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit FadeTail(QObject* parent = nullptr) : QGraphicsEffect(parent) {}

    // Applies the same mask to an image already drawn (premultiplied), over its
    // whole width.
    static void apply(QImage& image);

protected:
    void draw(QPainter* painter) override;
};

} // namespace nookly
