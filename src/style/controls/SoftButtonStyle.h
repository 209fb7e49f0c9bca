#pragma once

#include "platform/desktop/Animated.h"

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include <functional>

class QPainter;

namespace nookly {

// The interaction look of buttons whose face the caller draws: under the
// pointer an enabled button's colours brighten by 0.06 in the dark appearance
// and darken by 0.035 in the light one (on a 0.15 s spring), and a pressed
// button shrinks to 0.98 about its centre (on a 0.1 s spring). A disabled
// button gets no brightening and no dimming of its own.
//
// Attach one to a button, and paint the button's face through `paint`.
class SoftButtonStyle : public QObject {
    Q_OBJECT
public:
    explicit SoftButtonStyle(QAbstractButton* button);

    // Draws `face` (painting in the button's own coordinates) with the effects.
    void paint(QPainter& painter, const std::function<void(QPainter&)>& face) const;

    bool hovering() const { return hover_; }
    // The brightness shift and the scale as drawn now.
    double brightness() const;
    double scale() const { return scale_.value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QPointer<QAbstractButton> button_;
    bool hover_ = false;
    Animated lit_;   // 0..1: how far the hover brightening has come
    Animated scale_;
};

// A button in SoftButtonStyle whose face is the given painting, at a fixed size.
class SoftButton : public QAbstractButton {
    Q_OBJECT
public:
    using Face = std::function<void(QPainter&, const QRectF&, const SoftButton&)>;
    SoftButton(QSize size, Face face, QWidget* parent = nullptr);

    QSize sizeHint() const override { return size_; }
    const SoftButtonStyle& softStyle() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize size_;
    Face face_;
    SoftButtonStyle style_;
};

} // namespace nookly
