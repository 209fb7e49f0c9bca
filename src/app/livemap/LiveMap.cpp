/*
 * Subscribes to the shared frame clock while shown and repaints on every tick. Each repaint draws
 * through drawLiveMapFrame with the source's current input and this view's state.
 */
#include "app/livemap/LiveMap.h"

#include "platform/desktop/Appearance.h"

#include <QPainter>

namespace nookly {

LiveMap::LiveMap(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Live map of what has been found so far"));
    setFixedSize(640, 400);
}

LiveMap::~LiveMap()
{
    // Unsubscribes, so the clock never calls update() on a destroyed view.
    stopFrames();
}

void LiveMap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only one subscription at a time: showing again keeps the existing one.
    if (frame_ == 0)
        frame_ = FrameClock::shared().subscribe([this](double) {
            update();
            return true;
        });
}

void LiveMap::hideEvent(QHideEvent* event)
{
    stopFrames();
    QWidget::hideEvent(event);
}

void LiveMap::stopFrames()
{
    if (frame_ != 0)
        FrameClock::shared().unsubscribe(frame_);
    frame_ = 0;
}

void LiveMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawLiveMapFrame(painter, size(), source_(), state_, FrameClock::shared().now(), Appearance::isDark());
}

} // namespace nookly
