#pragma once

#include "platform/desktop/Animated.h"
#include "platform/desktop/FrameClock.h"

#include <QAbstractButton>
#include <QWidget>

namespace nookly {

// The large percentage and, on the same baseline at the right, what was found
// with the time left; under them the thin progress bar, whose accent part
// glides to each new fraction on a 0.5 s spring.
class ProgressFigures : public QWidget {
public:
    explicit ProgressFigures(QWidget* parent = nullptr);
    void set(double fraction, qint64 bytes, const QString& eta);
    QSize sizeHint() const override;
    // The accent part's width as drawn now.
    double barWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    qint64 bytes_ = 0;
    QString eta_;
    Animated bar_;
    bool first_ = true;
};

// The accent dot that pulses from full to 0.4 opacity and back, 0.6 s each way,
// for as long as it is shown.
class PulseDot : public QWidget {
public:
    explicit PulseDot(QWidget* parent = nullptr);
    ~PulseDot() override;
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double start_ = -1;
    FrameClock::Id frame_ = 0;
};

// One line of monospaced text, shortened in the middle when it does not fit.
class PathText : public QWidget {
public:
    explicit PathText(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// "Stop": a plain capsule button with no hover or pressed look.
class StopButton : public QAbstractButton {
public:
    explicit StopButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nookly
