#include "app/window/WindowPlace.h"

#include "app/window/WindowFit.h"
#include "platform/state/Prefs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace nookly {

namespace {

const QString kPlaceKey = QStringLiteral("window");
const QString kMaximizedKey = QStringLiteral("windowMaximized");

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
    const QVariant stored = prefs_.value(kPlaceKey);
    std::optional<QRect> saved;
    if (stored.typeId() == QMetaType::QRect && stored.toRect().isValid())
        saved = stored.toRect();
    const WindowFit fit = fitWindow(saved, wanted_, minimum_, availableAreas());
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
    if (place.isValid())
        prefs_.set(kPlaceKey, place);
    prefs_.set(kMaximizedKey, window_.isMaximized());
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event)
{
    // Only the first showing is watched: once the window has its frame, it is the user's to place.
    if (watched == &window_ && event->type() == QEvent::Show && window_.windowHandle())
        window_.windowHandle()->installEventFilter(this);
    else if (!framed_ && watched == window_.windowHandle() && event->type() == QEvent::Expose &&
             window_.windowHandle()->isExposed()) {
        framed_ = true;
        window_.windowHandle()->removeEventFilter(this);
        window_.removeEventFilter(this);
        refit();
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlace::refit()
{
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const WindowFit fit =
        fitWindow(window_.geometry(), wanted_, minimum_, availableAreas(), window_.windowHandle()->frameMargins());
    window_.setMinimumSize(fit.minimum);
    if (fit.geometry != window_.geometry())
        window_.setGeometry(fit.geometry);
}

} // namespace nookly
