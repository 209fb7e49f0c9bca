#include "app/window/WindowPlace.h"

#include "app/window/WindowFit.h"
#include "platform/state/Prefs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace nookly {

namespace {

const QString kPlaceKey = QStringLiteral("window");
const QString kMaximizedKey = QStringLiteral("windowMaximized");
// The place with its frame, from which the frame's thickness comes back.
const QString kFrameKey = QStringLiteral("windowFrame");

std::optional<QRect> storedRect(const Prefs& prefs, const QString& key)
{
    const QVariant stored = prefs.value(key);
    if (stored.typeId() == QMetaType::QRect && stored.toRect().isValid())
        return stored.toRect();
    return std::nullopt;
}

// Every screen's available area, the primary screen's first.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}

} // namespace

WindowPlace::WindowPlace(QWidget& window, Prefs& prefs, QSize wanted, QSize minimum)
    : QObject(&window), window_(window), prefs_(prefs), wanted_(wanted), minimum_(minimum)
{
    const std::optional<QRect> saved = storedRect(prefs_, kPlaceKey);
    // A window that reopens maximized is maximized by the desktop, no smaller
    // than its minimum, before this run learns its frame, and gets the place
    // under it back when restored: both are sized with the last run's frame.
    if (const std::optional<QRect> outer = storedRect(prefs_, kFrameKey); saved && outer)
        frame_ = frameAround(*saved, *outer);
    const WindowFit fit = fitWindow(saved, wanted_, minimum_, availableAreas(), frame_);
    window_.setMinimumSize(fit.minimum);
    // A window without a place of its own is placed by the desktop, as new
    // windows are.
    if (fit.kept)
        window_.setGeometry(fit.geometry);
    else
        window_.resize(fit.geometry.size());
    if (prefs_.flag(kMaximizedKey))
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    window_.installEventFilter(this);
}

void WindowPlace::remember()
{
    const QRect place = window_.isMaximized() ? window_.normalGeometry() : window_.geometry();
    if (place.isValid()) {
        prefs_.set(kPlaceKey, place);
        prefs_.set(kFrameKey, place.marginsAdded(frame_));
    }
    prefs_.set(kMaximizedKey, window_.isMaximized());
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event)
{
    // Watched until the window is first framed at a size of its own: from then
    // on it is the user's to place. One that opened maximized is fitted once
    // the desktop has restored it to the place under it, whenever the news of
    // that place and of the restored state come.
    const QEvent::Type type = event->type();
    if (watched == &window_ && type == QEvent::Show && window_.windowHandle() && !framed_) {
        window_.windowHandle()->installEventFilter(this);
    } else if (!framed_ && watched == window_.windowHandle() && type == QEvent::Expose &&
               window_.windowHandle()->isExposed()) {
        framed_ = true;
        window_.windowHandle()->removeEventFilter(this);
        if (refit())
            window_.removeEventFilter(this);
    } else if (framed_ && watched == &window_ &&
               (type == QEvent::WindowStateChange || type == QEvent::Move || type == QEvent::Resize) &&
               !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
               window_.windowHandle()->geometry() == restoreTo_ && refit()) {
        window_.removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

bool WindowPlace::refit()
{
    const Qt::WindowStates state = window_.windowState();
    if (state & Qt::WindowMinimized)
        return false;
    const QMargins seen = window_.windowHandle()->frameMargins();
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Maximized, the desktop often draws a thinner frame than the one it
        // gives the window back: the minimum leaves room for either, so the
        // window fits maximized and restored.
        frame_ = thickestFrame(frame_, seen);
        restoreTo_ = window_.normalGeometry();
        window_.setMinimumSize(fitWindow(restoreTo_, wanted_, minimum_, availableAreas(), frame_).minimum);
        return false;
    }
    frame_ = seen;
    // The place the desktop gave the window: when it is restored, the widget
    // learns it only a moment later.
    const QRect place = window_.windowHandle()->geometry();
    const WindowFit fit = fitWindow(place, wanted_, minimum_, availableAreas(), frame_);
    window_.setMinimumSize(fit.minimum);
    if (fit.geometry != place)
        window_.setGeometry(fit.geometry);
    return true;
}

} // namespace nookly
