#pragma once

#include "app/App.h"
#include "app/RootView.h"
#include "support/HangGuard.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>

namespace nookly {

// Reserves `bytes` of allocated space for a new file (with its folders) without
// writing them: a large file for a scan to find, made in moments.
void reserveFile(const QString& path, qint64 bytes);

// Steps of a journey through the program's live main window on a real X server:
// real pointer and key input through xdotool at the places the widgets show,
// waits that keep the event loop running, and screenshots read back from the
// server into NOOKLY_TEST_IMAGES.
class JourneySteps {
public:
    explicit JourneySteps(NooklyApp& app) : app_(app) {}

    // Shows the main window and waits until the server shows it.
    bool showWindow();
    QWidget& window() { return app_.mainWindow(); }

    // The root view's current page as a `T`, or null.
    template <class T>
    T* page()
    {
        auto* root = window().findChild<RootView*>();
        return root ? dynamic_cast<T*>(root->page()) : nullptr;
    }

    // A left click at `at` in `widget`, with Ctrl held when asked.
    void click(const QWidget& widget, QPointF at, bool ctrl = false);
    // A left click in the middle of `widget`.
    void clickCentre(const QWidget& widget) { click(widget, QRectF(widget.rect()).center()); }
    // Keys as xdotool names them ("Escape", "ctrl+r").
    void key(const QString& keys);
    // Runs the event loop until `done` holds, at most `ms` milliseconds.
    bool waitFor(const std::function<bool()>& done, int ms = kHangMs);
    // Lets animations run out: runs the event loop for `ms` at least (so that
    // what a timer starts late has begun), then until nothing moves, however
    // late a busy machine paints the last frames.
    void settle(int ms = 1200);
    // Runs the event loop for `ms`: for a picture of a screen that never stops
    // moving, such as the scan's.
    void pause(int ms);
    // The window as the X server shows it (with any dialog over it), saved under
    // NOOKLY_TEST_IMAGES as "journey-<look>-<name>".
    void shot(const QString& name);
    // The look the screenshots are named after ("light", "dark").
    void setLook(const QString& look) { look_ = look; }

private:
    void spin();

    NooklyApp& app_;
    QString look_ = QStringLiteral("light");
};

} // namespace nookly
