/*
 * An accent dot whose opacity pulses while it is shown. On show it records a start time and
 * subscribes to the shared frame clock, which repaints it every frame. On hide or destruction it
 * unsubscribes. Each paint derives the opacity from the time since the start.
 */
#include "app/scanning/PulseDot.h"

#include "style/Color.h"

#include <QPainter>

#include <cmath>

namespace nookly {

PulseDot::PulseDot(QWidget* parent) : QWidget(parent)
{
    setFixedSize(6, 6);
}

PulseDot::~PulseDot()
{
    // Unsubscribes here because the callback captures this.
    if (frame_)
        FrameClock::shared().unsubscribe(frame_);
}

double PulseDot::opacity() const
{
    // The dot is fully opaque until it is first shown.
    if (start_ < 0)
        return 1;
    // Ease in and out over 0.6 s towards 0.4, then back the same way.
    const double t = std::fmod(FrameClock::shared().now() - start_, 1.2);
    // Time within the 1.2 s cycle, mapped to 0..1 and back. Example: t = 0.3 gives leg 0.5, eased
    // 0.5, opacity 0.7. At t = 0.6 the opacity is 0.4.
    const double leg = t < 0.6 ? t / 0.6 : (1.2 - t) / 0.6;
    const double eased = leg * leg * (3 - 2 * leg);
    return 1 - 0.6 * eased;
}

void PulseDot::showEvent(QShowEvent*)
{
    // Set once only, so the pulse keeps its phase across hide and show.
    if (start_ < 0)
        start_ = FrameClock::shared().now();
    if (!frame_)
        frame_ = FrameClock::shared().subscribe([this](double) {
            update();
            return true;
        });
}

void PulseDot::hideEvent(QHideEvent*)
{
    if (frame_)
        FrameClock::shared().unsubscribe(frame_);
    // Reset so the next show subscribes again.
    frame_ = 0;
}

void PulseDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::accent.resolve());
    painter.drawEllipse(QRectF(rect()));
}

} // namespace nookly
