#include "results/menus/Popover.h"

#include "platform/desktop/Compositor.h"
#include "style/Color.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace nookly {

namespace {

constexpr double kRadius = 12;
constexpr double kArrowWidth = 22;
constexpr double kArrowHeight = 9;
constexpr int kShadowRoom = 18; // room for the shadow when translucent
constexpr double kGapBelowAnchor = 1;

} // namespace

Popover::Popover(QWidget* content, QWidget* anchor)
    : QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), content_(content),
      backdrop_(new Backdrop(this)), anchor_(anchor)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content_);
    setAttribute(Qt::WA_TranslucentBackground); // decided for real in open()
    setAttribute(Qt::WA_NoSystemBackground);
}

int Popover::margin() const
{
    return opaque_ ? 0 : kShadowRoom;
}

QRectF Popover::panelRect() const
{
    const double m = margin();
    return QRectF(rect()).adjusted(m, m + kArrowHeight, -m, -m);
}

QPainterPath Popover::shape() const
{
    const QRectF panel = panelRect();
    // One outline, panel and arrow together (no path union: it is slow and
    // the arrow's base lies inside the panel's straight top edge anyway).
    const double r = kRadius;
    const double top = panel.top();
    const double half = kArrowWidth / 2;
    QPainterPath path;
    path.moveTo(panel.left() + r, top);
    path.lineTo(arrowX_ - half - 2, top);
    // A soft-shouldered arrow: curves from the edge into a rounded tip.
    path.cubicTo(arrowX_ - half / 2, top, arrowX_ - 2.5, top - kArrowHeight, arrowX_, top - kArrowHeight);
    path.cubicTo(arrowX_ + 2.5, top - kArrowHeight, arrowX_ + half / 2, top, arrowX_ + half + 2, top);
    path.lineTo(panel.right() - r, top);
    path.arcTo(QRectF(panel.right() - 2 * r, top, 2 * r, 2 * r), 90, -90);
    path.lineTo(panel.right(), panel.bottom() - r);
    path.arcTo(QRectF(panel.right() - 2 * r, panel.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(panel.left() + r, panel.bottom());
    path.arcTo(QRectF(panel.left(), panel.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.lineTo(panel.left(), top + r);
    path.arcTo(QRectF(panel.left(), top, 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return path;
}

void Popover::open()
{
    opaque_ = !desktopComposites();
    // The thin material: what the anchor's window shows under the menu, blurred.
    backdrop_->lookThrough(anchor_);
    setAttribute(Qt::WA_TranslucentBackground, !opaque_);
    const int m = margin();
    layout()->setContentsMargins(m, m + int(kArrowHeight), m, m);
    layout()->activate();
    adjustSize();
    place();
    show();
    raise();
}

void Popover::place()
{
    if (!anchor_)
        return;
    const QRect face(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    const double m = margin();
    QPoint topLeft(int(face.center().x() + 0.5 - width() / 2.0), int(face.bottom() + 1 + kGapBelowAnchor - m));
    if (QScreen* screen = anchor_->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left() - int(m), std::max(area.left(), area.right() + 1 + int(m) - width())));
    }
    // The arrow points at the face's centre, but never into the panel's corners.
    const QRectF panel = panelRect();
    const double lo = panel.left() + kRadius + kArrowWidth / 2;
    const double hi = panel.right() - kRadius - kArrowWidth / 2;
    arrowX_ = std::clamp(face.center().x() + 0.5 - topLeft.x(), lo, std::max(lo, hi));
    move(topLeft);
    shape_ = shape();
    if (opaque_)
        setMask(QRegion(shape_.toFillPolygon().toPolygon()));
    else
        clearMask();
    update();
}

void Popover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(); // the content grew or shrank: keep pointing at the face
}

void Popover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath& path = shape_;
    backdrop_->capture(p, path);
    if (opaque_) {
        // Nothing shows through the window itself: the blur alone, or the
        // panel's colour made opaque where there is nothing to blur.
        QColor fill = Color::panel;
        fill.setAlphaF(1);
        p.fillPath(path, fill);
        backdrop_->paint(p);
        p.setPen(QPen(QColor(Color::hairline), 1.0));
        p.setBrush(Color::panel.resolve());
        p.drawPath(path); // the mask cuts the hairline's outer half: 0.5 pt inside
        return;
    }
    drawShadow(p, path, QColor(0, 0, 0, 46), 14, QPointF(0, 6));
    backdrop_->paint(p);
    fillPanel(p, path);
}

void Popover::mousePressEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        // A click on the face closes the pop-up and stops there; any other
        // click outside closes it and still reaches what it was aimed at.
        const bool onAnchor = anchor_ && anchor_->rect().contains(anchor_->mapFromGlobal(event->globalPosition().toPoint()));
        setAttribute(Qt::WA_NoMouseReplay, onAnchor);
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Popover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Popover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace nookly
