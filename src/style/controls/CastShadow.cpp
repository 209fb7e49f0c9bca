#include "style/controls/CastShadow.h"

#include "style/kit/Shadow.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace nookly {

CastShadow::CastShadow(QWidget* panel, std::function<QPainterPath(QSizeF)> shape, QColor color, double radius,
                       QPointF offset)
    : QWidget(panel->parentWidget()), panel_(panel), shape_(std::move(shape)), color_(color), radius_(radius),
      offset_(offset), margin_(int(std::ceil(2 * radius + std::max(std::abs(offset.x()), std::abs(offset.y())))))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    panel_->installEventFilter(this);
    // The panel may go first (its screen closes it): the shadow goes with it at
    // once, and never paints for a panel that is no more.
    connect(panel, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
    follow();
}

bool CastShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        case QEvent::ParentChange:
            setParent(panel_->parentWidget());
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CastShadow::follow()
{
    if (!panel_)
        return;
    setGeometry(panel_->geometry().adjusted(-margin_, -margin_, margin_, margin_));
    setVisible(panel_->isVisibleTo(panel_->parentWidget()));
    stackUnder(panel_);
    update();
}

void CastShadow::paintEvent(QPaintEvent*)
{
    if (!panel_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = shape_(QSizeF(panel_->size())).translated(margin_, margin_);
    // Only around the panel: a translucent panel would show its own shadow through.
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    p.setClipPath(outside.subtracted(shape));
    drawShadow(p, shape, color_, radius_, offset_);
}

} // namespace nookly
