#include "results/arc/ArcCanvas.h"

#include "results/arc/HitTest.h"
#include "results/arc/LabelPlacement.h"
#include "platform/desktop/Appearance.h"
#include "style/CmdHeld.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace nookly {

ArcCanvas::ArcCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Every frame paints the whole canvas, background included, over several
    // threads: the window's own fills beneath it would be one thread's work
    // over every pixel, for nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ArcCanvas::~ArcCanvas()
{
    if (clock_)
        FrameClock::shared().unsubscribe(clock_);
}

void ArcCanvas::redraw()
{
    arc.dirty = true;
    running_ = true;
    if (!clock_)
        clock_ = FrameClock::shared().subscribe([this](double now) { return tick(now); });
}

bool ArcCanvas::tick(double now)
{
    if (!running_ || !isVisible()) {
        rest();
        return false;
    }
    // A faster display still gets 60 frames a second: every rate is per frame.
    if (lastFrame_ >= 0 && now - lastFrame_ < 1.0 / 60 - 0.002)
        return true;
    lastFrame_ = now;
    repaint();
    return running_;
}

void ArcCanvas::rest()
{
    running_ = false;
    if (clock_)
        FrameClock::shared().unsubscribe(std::exchange(clock_, 0));
}

void ArcCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ArcInfo values = info ? info() : ArcInfo{};
    ++frames_;
    const bool more =
        renderer_.frame(painter, arc, values, QSizeF(size()), devicePixelRatioF(), Appearance::isDark());
    // The frame is drawn here on the GUI thread, where every redraw request is
    // made: one that came after the frame began has set `dirty` again. So the
    // clock can stop with this frame instead of ticking once more to find out.
    if (!more && !arc.dirty)
        rest();
}

void ArcCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    redraw(); // the camera refits over the next frames
}

void ArcCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    redraw();
}

std::optional<QString> ArcCanvas::hit(QPointF p) const
{
    return hitTest(arc.hulls, p);
}

void ArcCanvas::hover(std::optional<QPointF> p)
{
    if (!p) {
        arc.pointer.reset();
        if (arc.focus) {
            arc.focus.reset();
            redraw();
        }
        return;
    }
    const std::optional<QPointF> q = arc.pointer;
    arc.pointer = p;
    if (arc.focus) {
        const auto a = arc.actions.constFind(*arc.focus);
        if (a != arc.actions.cend()) {
            const QRectF bar = barArea(*a);
            if (holds(bar, *p) || (q && holds(bar, *q)))
                redraw(); // the button under the pointer and its tip
            if (holds(a->zone, *p))
                return;
        }
        for (const ArcHull& h : arc.hulls)
            if (h.id == *arc.focus) {
                if (insideOutline(h.outline, *p) || distanceToOutline(h.outline, *p) <= 14)
                    return; // the focus sticks near its block
                break;
            }
    }
    const std::optional<QString> h = hit(*p);
    if (h == arc.focus)
        return;
    arc.focus = h;
    redraw();
}

void ArcCanvas::mouseMoveEvent(QMouseEvent* event)
{
    hover(event->position());
}

void ArcCanvas::leaveEvent(QEvent*)
{
    hover(std::nullopt);
}

void ArcCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position();
}

void ArcCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    const QPointF from = *pressedAt_;
    pressedAt_.reset();
    // A tap, not a drag.
    if ((event->position() - from).manhattanLength() > 6 || !rect().contains(event->position().toPoint()))
        return;
    if (onTap)
        onTap(event->position(), cmdHeld(event));
}

} // namespace nookly
