#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace nookly {

// The soft shadow a floating panel casts on what lies under it. A widget cannot
// draw outside itself, so the shadow is a sibling just below the panel, larger
// than it by the blur and offset, that follows the panel's place, size and
// visibility and never takes a click.
class CastShadow : public QWidget {
    Q_OBJECT
public:
    // `shape` gives the panel's outline for its size, in the panel's coordinates.
    CastShadow(QWidget* panel, std::function<QPainterPath(QSizeF)> shape, QColor color, double radius,
               QPointF offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QPointer<QWidget> panel_;
    std::function<QPainterPath(QSizeF)> shape_;
    QColor color_;
    double radius_;
    QPointF offset_;
    int margin_;
};

} // namespace nookly
