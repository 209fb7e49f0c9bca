/*
 * Tells whether translucent windows are blended by the desktop. Any Wayland platform counts as
 * compositing; on xcb the X server is asked whether the compositing-manager selection of the
 * display's screen has an owner; any other platform, or a missing X connection, counts as not
 * compositing.
 */
#include "platform/desktop/Compositor.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace nookly {

namespace {

bool x11Composites(QNativeInterface::QX11Application* x11)
{
    xcb_connection_t* connection = x11->connection();
    if (!connection)
        return false;
    // The compositing manager of screen n owns the selection "_NET_WM_CM_Sn".
    const char* display = std::getenv("DISPLAY");
    // The screen is the number after the last dot, but only when that dot follows the last colon:
    // ":0.1" gives 1, while "host.example:0" keeps 0 because its dot lies before the colon.
    int screen = 0;
    if (display) {
        const std::string text(display);
        const auto dot = text.rfind('.');
        const auto colon = text.rfind(':');
        if (dot != std::string::npos && colon != std::string::npos && dot > colon)
            screen = std::atoi(text.c_str() + dot + 1);
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // Only-if-exists is set to 1, so the server answers XCB_ATOM_NONE instead of creating the
    // atom, and the check below relies on that.
    const auto atomCookie = xcb_intern_atom(connection, 1, uint16_t(name.size()), name.c_str());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    if (!atom)
        return false;
    const bool exists = atom->atom != XCB_ATOM_NONE;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (!exists)
        return false; // nobody ever named it: no compositor
    const auto ownerCookie = xcb_get_selection_owner(connection, selection);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(connection, ownerCookie, nullptr);
    if (!owner)
        return false;
    const bool owned = owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

} // namespace

bool desktopComposites()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
            return x11Composites(x11);
    }
    return false;
}

} // namespace nookly
