/*
 * Starts a private Xvfb server and, on request, an openbox window manager and a top panel, then
 * answers questions about the server's windows over one xcb connection. The constructor runs these
 * steps in order: server, connection, window manager, panel. Any failure sets error_ and leaves
 * connection_ null, which ok() reports. Queries go through the helpers below, each of which frees
 * its own xcb reply. waitUntil is the shared polling loop; runXdotool also uses it while it waits
 * for xdotool to end.
 */
#include "XDisplay.h"

#include "support/HangGuard.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nookly {

namespace {

// With only_if_exists set to 0, the server creates the atom if it is missing; a failed reply
// yields XCB_ATOM_NONE. Each call costs a blocking round trip.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

QString textProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // Asks for up to 1024 32-bit units, so at most 4096 bytes. An unset property, a property of
    // another type, or one that is not 8-bit gives an empty string.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    QString text;
    if (reply && reply->format == 8)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

// The 32-bit values of a property, none when it is not set.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // The 64 units cap the result at 64 values. The value length is in bytes, so 16 bytes of
    // _NET_WORKAREA give 4 values.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 64), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The parent of `window`, or 0.
xcb_window_t parentOf(xcb_connection_t* c, xcb_window_t window)
{
    // A failed query gives 0, which ends the walk in frameGeometry.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t parent = tree ? tree->parent : 0;
    std::free(tree);
    return parent;
}

} // namespace

bool waitUntil(const std::function<bool()>& done, int ms, const std::function<void()>& spin, int pauseMs)
{
    QElapsedTimer timer;
    timer.start();
    // done is checked before the deadline, so a condition that already holds returns true without
    // any pause. spin runs before each pause.
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        if (spin)
            spin();
        QThread::msleep(pauseMs);
    }
    return true;
}

XDisplay::XDisplay(const Desktop& desktop)
    : screen_(desktop.screen), server_(std::make_unique<QProcess>()), windowManager_(std::make_unique<QProcess>())
{
    // Without Xvfb the object stays unusable: error_ is set and connection_ stays null.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        error_ = QStringLiteral("Xvfb is missing: run scripts/install.sh");
        return;
    }
    // The server picks the first free display and writes its number once it
    // accepts connections.
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1 makes Xvfb print its display number on stdout. The 24-bit depth is what grab
    // expects, and -nolisten tcp leaves only the local socket.
    server_->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height()),
                          QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    QByteArray number;
    // Output is gathered across partial reads until a newline arrives or the server exits; each
    // look blocks for up to 50 ms.
    waitUntil([&] {
        server_->waitForReadyRead(50);
        number += server_->readAllStandardOutput();
        return number.contains('\n') || server_->state() == QProcess::NotRunning;
    }, kHangMs);
    // This covers both a timeout and an early exit; stderr holds the server's reason.
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return;
    }
    // For example, an output of "1\n" gives ":1".
    name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    int screenIndex = 0;
    xcb_connection_t* c = xcb_connect(name_.toLatin1().constData(), &screenIndex);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        error_ = QStringLiteral("cannot connect to ") + name_;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // xcb_connect reports which screen DISPLAY named; the roots iterator is stepped that many
    // times to reach it.
    for (int i = 0; i < screenIndex; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    connection_ = c;
    // The connection is dropped so that ok() turns false; the destructor still ends both
    // processes.
    if (desktop.windowManager && !startWindowManager()) {
        error_ = QStringLiteral("openbox did not start on ") + name_ + QStringLiteral(": run scripts/install.sh");
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    if (desktop.panel > 0 && !addPanel(desktop.panel)) {
        // The work area is read after the failed wait, so the message shows what the window
        // manager actually published.
        const QRect area = workArea();
        error_ = QStringLiteral("the window manager kept no room for a panel: its work area is %1,%2 %3x%4")
                     .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

bool XDisplay::startWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return false;
    // In a home of its own: it keeps a log there, and reads no settings of the user's.
    QProcessEnvironment env = environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("HOME"), windowManagerHome_.root());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), windowManagerHome_.path(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), windowManagerHome_.path(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), windowManagerHome_.path(QStringLiteral(".local/share")));
    windowManager_->setProcessEnvironment(env);
    windowManager_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->start(openbox, {QStringLiteral("--sm-disable")});
    // It is ready once it names itself on the root window.
    const xcb_atom_t check = atom(connection_, "_NET_SUPPORTING_WM_CHECK");
    // All three must hold: the process started, then the root property holds one window id (4
    // bytes) or the process exited, and the process is still running. A crash during start-up
    // therefore returns false.
    return windowManager_->waitForStarted(kHangMs) && waitUntil([&] {
               xcb_get_property_reply_t* reply = xcb_get_property_reply(
                   connection_, xcb_get_property(connection_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
               const bool named = reply && xcb_get_property_value_length(reply) == 4;
               std::free(reply);
               return named || windowManager_->state() == QProcess::NotRunning;
           }, kHangMs) && windowManager_->state() == QProcess::Running;
}

bool XDisplay::addPanel(int height)
{
    xcb_connection_t* c = connection_;
    const xcb_window_t panel = xcb_generate_id(c);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The panel gets a white background.
    const std::uint32_t values[] = {screen->white_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, root_, 0, 0, std::uint16_t(screen_.width()),
                      std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    // The property holds a single 32-bit atom, which marks the panel as a dock.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // Where the panel asked to be: a window manager places a window itself otherwise.
    std::uint32_t hints[18] = {1 | 2, 0, 0, std::uint32_t(screen_.width()), std::uint32_t(height)}; // USPosition | USSize
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        hints);
    // left, right, top, bottom, then the start and end of each side's span.
    const std::uint32_t strut[12] = {0, 0, std::uint32_t(height), 0, 0, 0, 0, 0, 0,
                                     std::uint32_t(screen_.width() - 1), 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                        12, strut);
    // The older _NET_WM_STRUT takes the first four words of the same array.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
    // A window manager that is still starting may miss the request to map it:
    // it is asked again, given twice as long each time (a busy one is slow, not
    // deaf), until the room is kept.
    QElapsedTimer asked;
    asked.start();
    // Patience runs 2000, 4000, 8000 ms and so on, and is capped by the time left before kHangMs.
    // Each round unmaps and maps the panel again.
    for (qint64 patience = 2000; asked.elapsed() < kHangMs; patience *= 2) {
        xcb_unmap_window(c, panel);
        xcb_map_window(c, panel);
        xcb_flush(c);
        const int wait = int(std::min(patience, kHangMs - asked.elapsed()));
        // The room counts as kept once the published work area starts right below the panel.
        if (waitUntil([&] { return workArea().top() == height; }, wait))
            return true;
    }
    return false;
}

XDisplay::~XDisplay()
{
    // Disconnecting comes first. The window manager is ended before the server, so it ends while
    // its display still answers.
    if (connection_)
        xcb_disconnect(connection_);
    // Each is asked to end and waited for (a server that ends by itself
    // removes its lock and socket); only one that hangs is killed.
    for (QProcess* process : {windowManager_.get(), server_.get()}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(kHangMs)) {
            process->kill();
            process->waitForFinished(kHangMs);
        }
    }
}

QProcessEnvironment XDisplay::environment(QProcessEnvironment base) const
{
    // base is taken by value, so the caller's environment is left as it was.
    base.insert(QStringLiteral("DISPLAY"), name_);
    base.remove(QStringLiteral("QT_QPA_PLATFORM"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

std::uint32_t XDisplay::findWindow(const QString& title) const
{
    // Without a connection, no window can be found.
    if (!connection_)
        return 0;
    xcb_connection_t* c = connection_;
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    // A window manager puts each window inside a frame of its own: the search
    // goes a few levels down from the root.
    std::function<std::uint32_t(xcb_window_t, int)> search = [&](xcb_window_t parent, int depth) -> std::uint32_t {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
        if (!tree)
            return 0;
        std::uint32_t found = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // The search is depth-first and stops at the first match. It follows the server's child
        // order, which is stacking order from bottom to top, so the lowest matching window wins.
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            // An unmapped window is skipped along with everything below it.
            if (!viewable)
                continue;
            // A match on either title is accepted: the UTF-8 _NET_WM_NAME is tried first, then the
            // plain WM_NAME.
            if (textProperty(c, children[i], netName, utf8) == title ||
                textProperty(c, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title)
                found = children[i];
            else if (depth > 0)
                found = search(children[i], depth - 1);
        }
        std::free(tree);
        return found;
    };
    // A depth of 3 searches four levels below the root: the root's children, then three levels
    // more.
    return search(root_, 3);
}

QRect XDisplay::geometry(std::uint32_t window) const
{
    xcb_connection_t* c = connection_;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    // The size comes from the geometry, and the position is the window's origin translated into
    // root coordinates; the border width is not added. If either request fails, the result is a
    // null QRect.
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root_, 0, 0), nullptr);
    QRect rect;
    if (g && t)
        rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return rect;
}

QRect XDisplay::frameGeometry(std::uint32_t window) const
{
    xcb_window_t outer = window;
    // The climb stops below the root, so outer is the top-level frame. A window whose parent is
    // already the root is returned as it is.
    for (xcb_window_t parent = parentOf(connection_, outer); parent && parent != root_;
         parent = parentOf(connection_, outer))
        outer = parent;
    return geometry(outer);
}

QRect XDisplay::workArea() const
{
    // Only the first four values are used, which are the area of the first desktop.
    const std::vector<std::uint32_t> area = cardinals(connection_, root_, atom(connection_, "_NET_WORKAREA"));
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    return QRect(QPoint(0, 0), screen_);
}

void XDisplay::requestClose(std::uint32_t window) const
{
    xcb_connection_t* c = connection_;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the event goes to the client that created the window. Here that is
    // the program under test, not the window manager.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

void XDisplay::setMaximized(std::uint32_t window, bool maximized) const
{
    xcb_connection_t* c = connection_;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = maximized ? 1 : 0; // add, remove
    event.data.data32[1] = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    event.data.data32[2] = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    event.data.data32[3] = 2; // asked by the user, through a pager or taskbar
    // Sent to the root with the substructure masks, so the window manager, which holds redirect on
    // the root, receives it.
    xcb_send_event(c, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

QImage XDisplay::grab(QRect area) const
{
    xcb_connection_t* c = connection_;
    // An empty area means the whole screen: the root window's geometry.
    if (area.isEmpty())
        area = geometry(root_);
    // Reading from the root gives what is visible, whatever window covers it. All planes are
    // requested with ~0u.
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr);
    QImage image;
    // A 24-bit screen comes as 32 bits a pixel, blue first: Qt's RGB32.
    if (reply && reply->depth == 24 &&
        xcb_get_image_data_length(reply) == area.width() * area.height() * 4)
        image = QImage(xcb_get_image_data(reply), area.width(), area.height(), QImage::Format_RGB32).copy();
    std::free(reply);
    return image;
}

bool XDisplay::xdotool(const QStringList& args) const
{
    // The current process environment is used, pointed at this server.
    return runXdotool(args, environment(QProcessEnvironment::systemEnvironment()));
}

bool runXdotool(const QStringList& args, const QProcessEnvironment& env, const std::function<void()>& spin)
{
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral("xdotool"), args);
    if (!run.waitForStarted(kHangMs))
        return false;
    // The 5 ms wait keeps each look short, so spin can run between looks.
    waitUntil([&] { return run.state() == QProcess::NotRunning || run.waitForFinished(5); }, kHangMs, spin);
    // Still running after kHangMs: the process is killed, and the call reports failure.
    if (run.state() != QProcess::NotRunning) {
        run.kill();
        run.waitForFinished();
        return false;
    }
    // A crash or a nonzero exit code both count as failure.
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

} // namespace nookly
