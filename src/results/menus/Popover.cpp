#include "results/menus/Popover.h"

#include "platform/desktop/Compositor.h"
#include "style/Color.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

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
      anchor_(anchor)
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
    QPainterPath path = continuousRect(panel, kRadius);
    QPainterPath arrow;
    const double top = panel.top();
    // A soft-shouldered arrow: curves from the edge into a rounded tip.
    arrow.moveTo(arrowX_ - kArrowWidth / 2 - 2, top + 0.5);
    arrow.cubicTo(arrowX_ - kArrowWidth / 4, top, arrowX_ - 2.5, top - kArrowHeight, arrowX_, top - kArrowHeight);
    arrow.cubicTo(arrowX_ + 2.5, top - kArrowHeight, arrowX_ + kArrowWidth / 4, top, arrowX_ + kArrowWidth / 2 + 2,
                  top + 0.5);
    arrow.closeSubpath();
    return path.united(arrow);
}

void Popover::open()
{
    opaque_ = !desktopComposites();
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
    if (opaque_)
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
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
    const QPainterPath path = shape();
    if (opaque_) {
        QColor fill = Color::panel;
        fill.setAlphaF(1);
        p.fillPath(path, fill);
        p.setClipPath(path);
        p.setPen(QPen(QColor(Color::hairline), 1.0));
        p.drawPath(path);
        return;
    }
    drawShadow(p, path, QColor(0, 0, 0, 46), 14, QPointF(0, 6));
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
