#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace nookly {

class Prefs;

// The main window's size and place. Made with the window: the window gets its
// place of the last run (or the designed size, left for the desktop to place),
// both sizes reduced to fit the screen. Once the desktop has framed the window
// it is fitted again with the frame's real thickness. `remember()` stores the
// place for the next run.
class WindowPlace : public QObject {
public:
    WindowPlace(QWidget& window, Prefs& prefs, QSize wanted, QSize minimum);

    void remember();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit();

    QWidget& window_;
    Prefs& prefs_;
    QSize wanted_;
    QSize minimum_;
    bool framed_ = false;
};

} // namespace nookly
