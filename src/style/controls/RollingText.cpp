/*
 * Keeps the previous and current text and one animated 0..1 value; paint cross-fades them, the old
 * text rising away by rise*t and the new one arriving from rise*(1-t) below.
 */
#include "style/controls/RollingText.h"

#include "style/kit/Fonts.h"

#include <QPainter>

namespace nookly {

RollingText::RollingText(std::function<void()> onFrame) : roll_(1, std::move(onFrame)) {}

void RollingText::set(const QString& text, const Spring& spring)
{
    if (text == text_)
        return;
    old_ = text_;
    text_ = text;
    // Restarting from 0 rolls in again even if the previous roll was unfinished.
    roll_.snap(0);
    roll_.animate(1, spring);
}

void RollingText::snap(const QString& text)
{
    old_.clear();
    text_ = text;
    roll_.snap(1);
}

void RollingText::paint(QPainter& p, QPointF baseline, double rise) const
{
    const double t = roll_.value();
    const double opacity = p.opacity();
    if (t < 1 && !old_.isEmpty()) {
        p.setOpacity(opacity * (1 - t));
        drawTabular(p, baseline - QPointF(0, rise * t), old_);
    }
    p.setOpacity(opacity * t);
    drawTabular(p, baseline + QPointF(0, rise * (1 - t)), text_);
    p.setOpacity(opacity);
}

} // namespace nookly
