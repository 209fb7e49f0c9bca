#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace nookly {

class Backdrop;

// A panel in its own pop-up window under an anchor (a menu's face), pointing up
// at it with a painted arrow. It stays open while the user works inside it and
// closes on a click outside or on Escape. A click on the anchor that closes it
// is not passed on to the anchor, so that click does not open it again.
// Where the desktop does not composite, the panel is painted opaque and cut to
// its shape, since a translucent window would show black there.
//
//   auto* popover = new Popover(menuContent, faceButton);
//   popover->open();                      // below the face
//   connect(popover, &Popover::closed, ...);
class Popover : public QWidget {
    Q_OBJECT
public:
    // Takes `content` (a `DropPanel`, usually); belongs to `anchor`.
    Popover(QWidget* content, QWidget* anchor);

    QWidget* content() const { return content_; }
    QWidget* anchor() const { return anchor_; }

    void open();
    bool isOpen() const { return isVisible(); }
    // Painted without translucency (decided at each opening).
    bool opaque() const { return opaque_; }
    // The arrow's tip, in the pop-up's coordinates.
    QPointF arrowTip() const { return {arrowX_, double(margin())}; }
    // The panel's rectangle below the arrow, in the pop-up's coordinates.
    QRectF panelRect() const;
    const Backdrop& backdrop() const { return *backdrop_; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int margin() const;
    void place();
    QPainterPath shape() const;

    QWidget* content_;
    Backdrop* backdrop_;
    QPointer<QWidget> anchor_;
    bool opaque_ = true;
    double arrowX_ = 0;
    QPainterPath shape_; // as placed
};

} // namespace nookly
