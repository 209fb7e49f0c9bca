/*
 * Attaches to a button as a child QObject. It watches the button's Enter, Leave and EnabledChange
 * events to spring a hover amount, and its pressed and released signals to spring a scale. paint
 * applies both to whatever face the caller draws: the scale as a transform about the button's
 * centre, and the brightness by first rendering the face into an offscreen image and shifting
 * that. SoftButton is a fixed-size button that draws its face through a style of its own.
 */
#include "style/controls/SoftButtonStyle.h"

#include "platform/desktop/Appearance.h"
#include "style/kit/Blend.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {
constexpr Spring kHover{0.15, 1.0};
constexpr Spring kPress{0.1, 1.0};
} // namespace

SoftButtonStyle::SoftButtonStyle(QAbstractButton* button) : QObject(button), button_(button)
{
    auto repaint = [this] {
        if (button_)
            button_->update();
    };
    lit_.setOnFrame(repaint);
    scale_.setOnFrame(repaint);
    // The scale starts at rest, so an untouched button draws its face directly.
    scale_.snap(1);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::pressed, this, [this] { scale_.animate(0.98, kPress); });
    connect(button, &QAbstractButton::released, this, [this] { scale_.animate(1.0, kPress); });
}

double SoftButtonStyle::brightness() const
{
    // For example, half-way into the hover in the dark appearance this gives 0.5 × 0.06 = 0.03.
    return lit_.value() * (Appearance::isDark() ? 0.06 : -0.035);
}

void SoftButtonStyle::follow()
{
    // Only an enabled button under the pointer is lit; anything else springs back to 0.
    const bool lit = hover_ && button_ && button_->isEnabled();
    lit_.animate(lit ? 1 : 0, kHover);
}

bool SoftButtonStyle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        hover_ = true;
        follow();
        break;
    case QEvent::Leave:
        hover_ = false;
        follow();
        break;
    case QEvent::EnabledChange:
        if (button_ && !button_->isEnabled())
            lit_.snap(0); // disabled buttons never show the hover look
        follow();
        break;
    default:
        break;
    }
    // Events are always passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void SoftButtonStyle::paint(QPainter& painter, const std::function<void(QPainter&)>& face) const
{
    if (!button_)
        return;
    const double shift = brightness();
    const double s = scale();
    const QRectF area(button_->rect());
    // Below these thresholds the face is drawn straight, with no save, transform or image.
    if (std::abs(shift) < 1e-4 && std::abs(s - 1) < 1e-5) {
        face(painter);
        return;
    }
    painter.save();
    painter.translate(area.center());
    painter.scale(s, s);
    painter.translate(-area.center());
    if (std::abs(shift) < 1e-4) {
        face(painter);
    } else {
        // The brightness filter works on the drawn face, so draw it aside first.
        const qreal dpr = button_->devicePixelRatioF();
        // The layer is sized in device pixels so the shifted face stays sharp at high pixel
        // ratios.
        QImage layer((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHints(painter.renderHints());
            lp.setFont(painter.font());
            face(lp);
        }
        shiftBrightness(layer, shift);
        painter.drawImage(QPointF(0, 0), layer);
    }
    painter.restore();
}

SoftButton::SoftButton(QSize size, Face face, QWidget* parent)
    : QAbstractButton(parent), size_(size), face_(std::move(face)), style_(this)
{
    setFixedSize(size);
}

void SoftButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    style_.paint(painter, [this](QPainter& p) { face_(p, QRectF(rect()), *this); });
}

} // namespace nookly
