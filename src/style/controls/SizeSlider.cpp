/*
 * Maps a bound 0..100 position onto a 320-point track, and draws a value bubble in a separate
 * widget parented to the window so it can stand above the slider's own bounds. Presses and moves
 * write the position through dragTo without animation, while hover and drag go through
 * setActivity, which springs the bubble's opacity and the knob's scale. Changes to the binding
 * come back through the observer into positionChanged, which rolls the bubble's number and moves
 * the bubble. The observer is armed in paintEvent by tracking knobX. placeBubble must run whenever
 * the knob, the text width or any ancestor's geometry changes, so the slider filters Move and
 * Resize events on its ancestors up to the window.
 */
#include "style/controls/SizeSlider.h"

#include "core/items/SizeFloor.h"

#include "style/Color.h"
#include "style/TextFormat.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr Spring kActivity{0.2, 1.0};
// While a drag is under way the knob grows to 1.15 times its resting size.
constexpr double kDragScale = 1.15;
constexpr double kBubbleHeight = 26;
constexpr double kBubblePad = 10;
constexpr double kShadowRoom = 8; // around the bubble for its shadow

QFont bubbleFont(bool semibold)
{
    return uiFont(13, semibold ? QFont::DemiBold : QFont::Normal);
}

struct BubbleParts {
    QString lead, number, unit;
};

// Splits the floor for this position into the three runs the bubble draws: the fixed lead, the
// number in semibold, and the unit with its leading space.
BubbleParts partsFor(double position)
{
    const SizeText size = splitSize(floorGB(position));
    return {QStringLiteral("over "), size.number, QLatin1Char(' ') + size.unit};
}

// Each run is measured in its own weight, because the number is semibold; placeBubble and
// paintEvent both size the bubble from this sum.
double partsWidth(const BubbleParts& parts)
{
    return tabularWidth(bubbleFont(false), parts.lead) + tabularWidth(bubbleFont(true), parts.number) +
           tabularWidth(bubbleFont(false), parts.unit);
}

} // namespace

// The value bubble: a capsule of `panel` with the floor as text, drawn in a
// widget of its own over the window so that it may stand above the slider.
class SizeSliderBubble : public QWidget {
public:
    explicit SizeSliderBubble(SizeSlider* slider, QWidget* parent) : QWidget(parent), slider_(slider)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The QPointer reads null once the slider is destroyed.
        if (!slider_)
            return;
        const double shown = std::clamp(slider_->shown_.value(), 0.0, 1.0);
        if (shown <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(shown);
        const BubbleParts parts = partsFor(slider_->position());
        const double textWidth = partsWidth(parts);
        // The body is centred across the bubble widget, kShadowRoom below its top, and sinks by up
        // to 3 points as it fades; for example, at shown 0.5 it sits 1.5 points lower.
        const QRectF body((width() - textWidth) / 2 - kBubblePad, kShadowRoom + 3 * (1 - shown),
                          textWidth + 2 * kBubblePad, kBubbleHeight);
        const QPainterPath shape = capsule(body);
        drawCapsuleShadow(p, body, QColor(0, 0, 0, 26), 4, {0, 1});
        p.fillPath(shape, QColor(Color::panel));
        strokeCapsuleInside(p, body, 0.5, Color::ink.opacity(0.12));

        p.setPen(QColor(Color::ink));
        const QFontMetricsF m(bubbleFont(false));
        QPointF at(body.left() + kBubblePad, centredBaseline(m, body.top(), body.height()));
        p.setFont(bubbleFont(false));
        // The x returned is stored, so each run starts where the previous one stopped.
        at.rx() = drawTabular(p, at, parts.lead);
        p.setFont(bubbleFont(true));
        // Clamped so that the opacities derived from it stay within 0..1.
        const double roll = std::clamp(slider_->roll_.value(), 0.0, 1.0);
        if (roll < 1 && !slider_->oldNumber_.isEmpty()) {
            // The old number rises and fades as the new one comes up from below.
            p.save();
            p.setOpacity(shown * (1 - roll));
            drawTabular(p, at + QPointF(0, -6 * roll), slider_->oldNumber_);
            p.restore();
            p.setOpacity(shown * roll);
        }
        // The new number starts 6 points low and rises to the line; at roll 0.5 it is 3 points
        // below, at half opacity.
        at.rx() = drawTabular(p, at + QPointF(0, 6 * (1 - roll)), parts.number);
        // The unit is drawn at the bubble's full opacity again, after the number's cross-fade.
        p.setOpacity(shown);
        p.setFont(bubbleFont(false));
        drawTabular(p, at, parts.unit);
    }

private:
    QPointer<SizeSlider> slider_;
};

// roll_ starts settled at 1 and number_ is seeded with the current number, so the first change has
// a number to roll out of.
SizeSlider::SizeSlider(Binding<double> value, QWidget* parent)
    : QWidget(parent), value_(std::move(value)), shown_(0), scale_(1), roll_(1),
      observer_([this](const Transaction& transaction) { positionChanged(transaction); })
{
    number_ = partsFor(position()).number;
    setFixedSize(344, 48);
    // The bubble paints from shown_, roll_ and the position, so every frame repaints it as well as
    // the slider.
    auto repaint = [this] {
        update();
        if (bubble_)
            bubble_->update();
    };
    shown_.setOnFrame(repaint);
    roll_.setOnFrame(repaint);
    scale_.setOnFrame(repaint);
}

SizeSlider::~SizeSlider()
{
    // The bubble is parented to the window rather than to the slider, so it is deleted here
    // explicitly.
    delete bubble_.data();
}

double SizeSlider::position() const
{
    return value_.get();
}

double SizeSlider::knobX() const
{
    // For example, position 50 gives 12 + 320 × 50 / 100 = 172.
    return inset + trackLength * position() / 100;
}

QString SizeSlider::bubbleText() const
{
    const BubbleParts parts = partsFor(position());
    return parts.lead + parts.number + parts.unit;
}

QWidget* SizeSlider::bubble() const
{
    return bubble_;
}

void SizeSlider::positionChanged(const Transaction& transaction)
{
    const QString number = partsFor(position()).number;
    if (number != number_) {
        oldNumber_ = number_;
        number_ = number;
        // Starting from 0 shows the old number first; a change made mid-roll rolls out of the
        // number that was current, not the one on screen.
        roll_.snap(0);
        roll_.set(1, transaction); // snaps back to 1 unless the change was animated
    }
    update();
    // The bubble follows the knob, and its width follows the text.
    placeBubble();
}

void SizeSlider::dragTo(double x)
{
    // The inverse of knobX: x 172 gives 50, and x below 12 or above 332 clamps to 0 or 100.
    double p = (x - inset) / trackLength * 100;
    if (!(p >= 0)) // below 0, or not a number
        p = 0;
    if (p > 100)
        p = 100;
    // The write is unanimated, so a drag changes the number at once.
    withoutAnimation([&] { value_.set(p); });
    update();
    placeBubble();
}

void SizeSlider::setActivity(bool hover, bool drag)
{
    const bool wasActive = active();
    const bool wasDragging = drag_;
    hover_ = hover;
    drag_ = drag;
    const double scale = drag_ ? kDragScale : 1.0;
    // Only a switch between active and resting springs the bubble and knob; going from hover to
    // drag, or back, while the pointer stays over the slider snaps the scale instead.
    if (active() != wasActive) {
        // Becoming active or resting: the bubble fades and moves, the knob scales, on one spring.
        shown_.animate(active() ? 1 : 0, kActivity);
        scale_.animate(scale, kActivity);
        placeBubble();
    } else if (drag_ != wasDragging) {
        scale_.snap(scale);
    }
    update();
}

void SizeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press keeps the current hover, starts a drag and jumps the knob to the pointer.
    setActivity(hover_, true);
    dragTo(event->position().x());
}

void SizeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_)
        dragTo(event->position().x());
}

void SizeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !drag_)
        return QWidget::mouseReleaseEvent(event);
    // The pointer may have left during the drag, so hover is read from the release point; outside
    // the slider the bubble then fades.
    setActivity(rect().contains(event->position().toPoint()), false);
}

void SizeSlider::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Entering or leaving keeps any drag in progress.
    setActivity(true, drag_);
}

void SizeSlider::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setActivity(false, drag_);
}

void SizeSlider::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* host = window() == this ? this : window();
    // A bubble left on another window after reparenting is replaced with one on the current host.
    if (!bubble_ || bubble_->parentWidget() != host) {
        delete bubble_.data();
        bubble_ = new SizeSliderBubble(this, host);
    }
    // The ancestor chain may differ from the last show, so the filters are reinstalled.
    watchAncestors();
    placeBubble();
    bubble_->show();
}

void SizeSlider::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (bubble_)
        bubble_->hide();
}

void SizeSlider::watchAncestors()
{
    // Filters from the previous chain are removed first; ancestors already destroyed read null and
    // are skipped.
    for (const QPointer<QWidget>& w : watched_)
        if (w)
            w->removeEventFilter(this);
    watched_.clear();
    // Every widget from the slider up to and including its window is watched, since moving or
    // resizing any of them moves the slider within the window.
    for (QWidget* w = this; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.append(w);
        if (w->isWindow())
            break;
    }
}

bool SizeSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeBubble();
    // The event is always passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

void SizeSlider::placeBubble()
{
    if (!bubble_)
        return;
    // The width is the text plus padding on both sides plus shadow room on both sides; the height
    // adds 3 for the sink during a fade.
    const double width = partsWidth(partsFor(position())) + 2 * kBubblePad + 2 * kShadowRoom;
    const double height = kBubbleHeight + 2 * kShadowRoom + 3;
    // Centred on (knob x, −6) in the slider's coordinates.
    const QPointF centre = QPointF(mapTo(bubble_->parentWidget(), QPoint(0, 0))) + QPointF(knobX(), -6);
    // The body's centre lands at y −6 above the slider's top. For example, knob x 172 with the
    // slider at (100, 200) in the window gives centre (272, 194) and a frame top of floor(194 − 13
    // − 8) = 173.
    const QRect frame(int(std::floor(centre.x() - width / 2)), int(std::floor(centre.y() - kBubbleHeight / 2 - kShadowRoom)),
                      int(std::ceil(width)) + 1, int(std::ceil(height)));
    if (bubble_->geometry() != frame)
        bubble_->setGeometry(frame);
    // Raised on every placement so the bubble stays above the window's other children.
    bubble_->raise();
    bubble_->update();
}

void SizeSlider::paintEvent(QPaintEvent*)
{
    // Reading the position here makes the slider follow it when it changes elsewhere.
    const double x = observer_.track([this] { return knobX(); });
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track is 2 points tall at y 23, centred on the knob's y of 24.
    const QRectF track(inset, 23, trackLength, 2);
    p.fillPath(capsule(track), QColor(Color::sliderTrack));
    // The accent fill runs from the track start to the knob centre; at position 0 it is empty and
    // skipped.
    const double filled = std::max(0.0, x - inset);
    if (filled > 0)
        p.fillPath(capsule(QRectF(inset, 23, filled, 2)), QColor(Color::accent));

    const double s = scale_.value();
    const QPointF centre(x, 24);
    // The halo in the window's colour cuts the track around the knob.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Color::canvas));
    p.drawEllipse(centre, 12 * s, 12 * s);
    // The knob is filled with the same canvas colour as the halo, then outlined in ink at a width
    // that scales with it: 16 points across at rest, 18.4 while dragging.
    const QRectF knob(centre.x() - 8 * s, centre.y() - 8 * s, 16 * s, 16 * s);
    p.drawEllipse(knob);
    strokeEllipseInside(p, knob, 1.5 * s, Color::ink);
}

} // namespace nookly
