#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace nookly {

class Prefs;

// The main window's size and place. Made with the window: the window gets its
// place of the last run (or the designed size, left for the desktop to place),
// both sizes reduced to fit the screen with the frame the desktop gave it last
// time. Once the desktop has framed the window it is fitted again with the
// frame's real thickness, maximized or not. `remember()` stores the place the
// desktop gave it, and its frame, for the next run.
class WindowPlace : public QObject {
public:
    WindowPlace(QWidget& window, Prefs& prefs, QSize wanted, QSize minimum);

    void remember();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fits the window to the frame the desktop gave it; whether it was fitted
    // at a size of its own (not maximized, full screen or minimized).
    bool refit();

    QWidget& window_;
    Prefs& prefs_;
    QSize wanted_;
    QSize minimum_;
    bool framed_ = false;
    // The frame around the window when it is neither maximized nor full
    // screen: the last run's until the desktop frames this one.
    QMargins frame_;
    // Where the desktop puts the window back when it is restored from the
    // maximized state it was framed in.
    QRect restoreTo_;
};

} // namespace nookly
