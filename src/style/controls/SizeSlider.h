#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Binding.h"
#include "platform/state/Observation.h"

#include <QPointer>
#include <QWidget>

namespace nookly {

class SizeSliderBubble;

// The size floor of the results as a position from 0 to 100: a 344 x 48 pt
// control with a thin track, the accent fill up to a round knob, and, while the
// pointer is over it or a drag is under way, a bubble above the knob that reads
// "over <number> <unit>". A press counts as the first step of a drag, so a click
// jumps the knob there; the position written is always within 0 to 100.
class SizeSlider : public QWidget {
    Q_OBJECT
public:
    explicit SizeSlider(Binding<double> value, QWidget* parent = nullptr);
    ~SizeSlider() override;

    static constexpr double inset = 12;
    static constexpr double trackLength = 320;

    QSize sizeHint() const override { return {344, 48}; }

    double knobX() const;
    bool active() const { return hover_ || drag_; }
    bool dragging() const { return drag_; }
    double knobScale() const { return scale_.value(); }
    double bubbleOpacity() const { return shown_.value(); }
    // The bubble's text without its styling, e.g. "over 1.0 GB".
    QString bubbleText() const;
    // How far the bubble's number has come in its change (1: settled). A position
    // changed inside an animated transaction rolls the old number out and the new
    // one in on that transaction's spring; drags change it at once.
    double numberChange() const { return roll_.value(); }
    // The bubble floats over the window above the slider; none until shown.
    QWidget* bubble() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SizeSliderBubble;

    double position() const;
    void dragTo(double x);
    void positionChanged(const Transaction& transaction);
    void setActivity(bool hover, bool drag);
    void placeBubble();
    void watchAncestors();

    Binding<double> value_;
    bool hover_ = false;
    bool drag_ = false;
    Animated shown_; // 0 hidden .. 1 shown: the bubble's opacity and rise
    Animated scale_; // the knob's
    Animated roll_;  // 0 old number .. 1 new number
    QString number_; // the number shown
    QString oldNumber_;
    Observer observer_;
    QPointer<SizeSliderBubble> bubble_;
    QList<QPointer<QWidget>> watched_;
};

} // namespace nookly
