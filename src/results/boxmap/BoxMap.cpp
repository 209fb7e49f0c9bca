/*
 * Drives the box map widget. Pointer events update hover and clicks, and model changes are
 * compared with the last watched snapshot; either can call wake(), which subscribes to the shared
 * frame clock. Each frame steps the animation state `a_` and repaints. When nothing moves, a
 * queued call unsubscribes unless something woke the map in between. Ending a zoom writes to the
 * model, so it is deferred out of the frame through a queued call that carries the step's serial.
 */
#include "results/boxmap/BoxMap.h"

#include "results/boxmap/MapHit.h"
#include "results/boxmap/MapPainter.h"
#include "results/boxmap/Step.h"
#include "results/boxmap/Zoom.h"

#include "model/Springs.h"
#include "platform/desktop/Appearance.h"
#include "style/CmdHeld.h"

#include <QMouseEvent>
#include <QPainter>

namespace nookly {

namespace {

bool isContainerLike(const Node& n) { return n.isFolder || n.others || n.group; }

} // namespace

BoxMap::BoxMap(MapModel& model, QWidget* parent) : QWidget(parent), m_(model)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Every transaction reruns modelChanged. The tracked watch() records which fields it read, and
    // `seen_` keeps the first snapshot to compare against.
    observer_ = std::make_unique<Observer>([this](const Transaction&) { modelChanged(); }, this);
    seen_ = observer_->track([this] { return m_.watch(); });
}

BoxMap::~BoxMap()
{
    if (frame_)
        FrameClock::shared().unsubscribe(frame_);
    endZoomNow(a_); // a zoom out still leaves its level
}

void BoxMap::wake()
{
    a_.dirty = true;
    if (!frame_)
        frame_ = FrameClock::shared().subscribe([this](double now) { return frame(now); });
}

StepResult BoxMap::advance(double now)
{
    const StepResult result = step(a_, m_, size(), now);
    if (result.endZoom) {
        // Ending a zoom changes the model: never inside a frame.
        const std::uint64_t serial = result.serial;
        // endZoom receives this step's serial and returns whether it ended a zoom; zoomChanged
        // lays out and wakes only in that case.
        QMetaObject::invokeMethod(
            this,
            [this, serial] {
                if (endZoom(a_, serial))
                    zoomChanged();
            },
            Qt::QueuedConnection);
    }
    return result;
}

void BoxMap::zoomChanged()
{
    // A zoom that starts or ends hands the frame another level (the one
    // opened, or the ghost that becomes the level) with no box laid out yet,
    // and a paint can come before the next frame: the frame that reached a
    // zoom's end has asked for one already. Lay it out now, moving nothing.
    advance(a_.lastStep);
    wake();
}

bool BoxMap::frame(double now)
{
    // Cleared before stepping, so any wake from here until the queued check sets it again and
    // keeps the subscription.
    a_.dirty = false;
    const StepResult result = advance(now);
    update();
    if (!result.moving) {
        // Unsubscribing is deferred to a queued call. If anything woke the map before that call
        // runs, `dirty` is set and frames continue.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!a_.dirty && frame_) {
                    FrameClock::shared().unsubscribe(frame_);
                    frame_ = 0;
                }
            },
            Qt::QueuedConnection);
    }
    return true;
}

void BoxMap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawMap(p, a_, m_, size(), Appearance::isDark());
}

void BoxMap::modelChanged()
{
    const MapWatch now = observer_->track([this] { return m_.watch(); });
    const MapWatch before = std::exchange(seen_, now);
    if (now.sig != before.sig || now.slider != before.slider || now.selection != before.selection)
        wake();
    // A new request is taken, which clears it in the model. Resetting `seen_` to match means the
    // transaction that clears it opens nothing a second time.
    if (now.openRequest != before.openRequest && now.openRequest) {
        if (const std::optional<Node> request = m_.takeOpenRequest()) {
            seen_.openRequest.reset();
            openNode(*request);
        }
    }
    if (now.backTick != before.backTick && now.mapShown)
        goBackOne();
}

void BoxMap::openNode(const Node& node)
{
    if (openWithZoom(a_, m_, node, size(), FrameClock::shared().now()))
        return zoomChanged();
    m_.openAnimated(node, openSpring);
    wake();
}

void BoxMap::goBackOne()
{
    if (goBack(a_, m_, size(), FrameClock::shared().now()))
        return zoomChanged();
    m_.back();
    wake();
}

void BoxMap::click(QPointF at, QSizeF)
{
    // A click that hits no box, or any click during a zoom, only closes an open drawer.
    const auto miss = [this] {
        if (m_.drawerShown())
            m_.closeDrawer();
    };
    if (a_.zoom)
        return miss();
    const int i = boxAt(a_, at);
    const Node* found = i >= 0 ? a_.lvl.node(i) : nullptr;
    if (!found)
        return miss();
    const Node node = *found; // the model may replace the level below
    if (cmdHeld(clickEvent_)) {
        if (!node.others)
            m_.toggleSelect(node);
        return;
    }
    const bool hovered = a_.hovered == node.id;
    // The hover buttons answer only on the hovered box. When deleteBlock returns a reason, it is
    // flashed instead of asking to delete.
    if (hovered && buttonAt(a_, at, 4) == MapButton::trash) {
        if (const auto reason = m_.deleteBlock(node))
            m_.flash(*reason);
        else
            m_.askToDelete(node);
        return;
    }
    if (hovered && buttonAt(a_, at, 4) == MapButton::details) {
        m_.inspect(node);
        return;
    }
    // Inside a box, the first preview entry under the pointer decides. A plain item, one that is
    // neither container-like nor a "more:" entry, opens in the drawer; otherwise the click falls
    // through to the box itself.
    if (const auto it = a_.inner.constFind(node.id); it != a_.inner.cend()) {
        for (const PreviewEntry& e : *it) {
            if (!e.rect.contains(at))
                continue;
            if (!isContainerLike(e.node) && !e.node.id.startsWith(QLatin1String("more:"))) {
                m_.showInDrawer(e.node);
                return;
            }
            break;
        }
    }
    if (isContainerLike(node))
        return openNode(node);
    m_.openAnimated(node, inspectSpring);
}

void BoxMap::mouseMoveEvent(QMouseEvent* event)
{
    if (hoverAt(a_, event->position()))
        wake();
}

void BoxMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position();
}

void BoxMap::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only for the left button, after a press on this widget and inside its rect;
    // the stored press is cleared either way.
    const std::optional<QPointF> pressed = std::exchange(pressedAt_, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed || !rect().contains(event->position().toPoint()))
        return;
    // Lets click() read modifier keys from the release; it points at the event only during the
    // call.
    clickEvent_ = event;
    click(event->position(), size());
    clickEvent_ = nullptr;
}

void BoxMap::leaveEvent(QEvent*)
{
    if (hoverLeft(a_))
        wake();
}

void BoxMap::resizeEvent(QResizeEvent*)
{
    a_.lvl.sig.clear();
    wake();
}

void BoxMap::showEvent(QShowEvent*)
{
    wake();
}

void BoxMap::hideEvent(QHideEvent*)
{
    if (endZoomNow(a_))
        zoomChanged(); // shown again, the map paints before its first frame
}

} // namespace nookly
