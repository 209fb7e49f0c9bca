#pragma once

#include "support/TempTree.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace nookly {

// A private X server (Xvfb, on the first free display) for tests that run the
// real program, with what a desktop would do to its windows: find one by title,
// ask it to close as a window manager's close button does, and read its pixels.
// Input goes in through xdotool, so it arrives as real X events.
class XDisplay {
public:
    struct Desktop {
        QSize screen{1600, 1200};
        // A window manager (openbox) frames, places and constrains the windows.
        bool windowManager = false;
        // A panel this high across the top of the screen, kept clear of windows.
        int panel = 0;
    };

    // Starts the server (and the desktop asked for); `ok()` says whether it answers.
    XDisplay() : XDisplay(Desktop{}) {}
    explicit XDisplay(const Desktop& desktop);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return connection_ != nullptr; }
    // ":N", and why the server could not be started when it could not.
    const QString& name() const { return name_; }
    const QString& error() const { return error_; }
    // `base` with DISPLAY set to this server and Qt's platform left to choose xcb.
    QProcessEnvironment environment(QProcessEnvironment base) const;

    // A viewable top-level window titled exactly `title`, or 0.
    std::uint32_t findWindow(const QString& title) const;
    // The window's place on the screen.
    QRect geometry(std::uint32_t window) const;
    // The place of the window with the frame the window manager put around it.
    QRect frameGeometry(std::uint32_t window) const;
    // The part of the screen left to windows, as the window manager publishes it
    // (the whole screen without one).
    QRect workArea() const;
    // Sends WM_DELETE_WINDOW, as a desktop's close button does.
    void requestClose(std::uint32_t window) const;
    // Asks the window manager to maximize the window or to restore it, as a
    // taskbar's menu does.
    void setMaximized(std::uint32_t window, bool maximized) const;
    // What the screen shows inside `area` (the whole screen when empty).
    QImage grab(QRect area = {}) const;

    // Runs xdotool with `args` on this server; whether it exited with 0.
    bool xdotool(const QStringList& args) const;

private:
    bool startWindowManager();
    bool addPanel(int height);

    std::uint32_t root_ = 0;
    QSize screen_;
    QString name_;
    QString error_;
    std::unique_ptr<class QProcess> server_;
    std::unique_ptr<class QProcess> windowManager_;
    TempTree windowManagerHome_; // its log and settings, never the user's
    xcb_connection_t* connection_ = nullptr;
};

// Runs xdotool with `args` in `env` (its DISPLAY); whether it exited with 0.
// Keeps `spin` running while it waits: a window of this process may have to
// answer it.
bool runXdotool(const QStringList& args, const QProcessEnvironment& env, const std::function<void()>& spin = {});

// Waits until `done` holds, calling `spin` between looks `pauseMs` apart, at
// most `ms` milliseconds; whether it held.
bool waitUntil(const std::function<bool()>& done, int ms, const std::function<void()>& spin = {},
               int pauseMs = 10);

} // namespace nookly
