#pragma once

#include "platform/desktop/Animated.h"

#include <QPointF>
#include <QString>

#include <functional>

class QPainter;

namespace nookly {

// A number text that changes by rolling: inside an animated change the old text
// slides up and fades while the new one rises into place; a change made at once
// just replaces it. Drawn with equal-width digits.
class RollingText {
public:
    explicit RollingText(std::function<void()> onFrame);

    void set(const QString& text, const Spring& spring);
    void snap(const QString& text);
    const QString& text() const { return text_; }
    // 0 old text .. 1 new text, as drawn now.
    double progress() const { return roll_.value(); }

    // Draws at `baseline` with the painter's font and pen; `rise` is how far the
    // texts travel, in points.
    void paint(QPainter& p, QPointF baseline, double rise = 8) const;

private:
    QString text_;
    QString old_;
    Animated roll_;
};

} // namespace nookly
