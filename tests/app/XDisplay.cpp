#include "XDisplay.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace nookly {

namespace {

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
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    QString text;
    if (reply && reply->format == 8)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

} // namespace

bool waitUntil(const std::function<bool()>& done, int ms, const std::function<void()>& spin, int pauseMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        if (spin)
            spin();
        QThread::msleep(pauseMs);
    }
    return true;
}

XDisplay::XDisplay() : server_(std::make_unique<QProcess>())
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        error_ = QStringLiteral("Xvfb is missing: run scripts/install.sh");
        return;
    }
    // The server picks the first free display and writes its number once it
    // accepts connections.
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    server_->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    QByteArray number;
    waitUntil([&] {
        server_->waitForReadyRead(50);
        number += server_->readAllStandardOutput();
        return number.contains('\n') || server_->state() == QProcess::NotRunning;
    }, 60000);
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return;
    }
    name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    int screenIndex = 0;
    xcb_connection_t* c = xcb_connect(name_.toLatin1().constData(), &screenIndex);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        error_ = QStringLiteral("cannot connect to ") + name_;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenIndex; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    connection_ = c;
}

XDisplay::~XDisplay()
{
    if (connection_)
        xcb_disconnect(connection_);
    if (server_->state() != QProcess::NotRunning) {
        server_->terminate();
        if (!server_->waitForFinished(5000))
            server_->kill();
        server_->waitForFinished(5000);
    }
}

QProcessEnvironment XDisplay::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), name_);
    base.remove(QStringLiteral("QT_QPA_PLATFORM"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

std::uint32_t XDisplay::findWindow(const QString& title) const
{
    if (!connection_)
        return 0;
    xcb_connection_t* c = connection_;
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root_), nullptr);
    if (!tree)
        return 0;
    std::uint32_t found = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable && (textProperty(c, children[i], netName, utf8) == title ||
                         textProperty(c, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title))
            found = children[i];
    }
    std::free(tree);
    return found;
}

QRect XDisplay::geometry(std::uint32_t window) const
{
    xcb_connection_t* c = connection_;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root_, 0, 0), nullptr);
    QRect rect;
    if (g && t)
        rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return rect;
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
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

QImage XDisplay::grab(QRect area) const
{
    xcb_connection_t* c = connection_;
    if (area.isEmpty())
        area = geometry(root_);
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
    return runXdotool(args, environment(QProcessEnvironment::systemEnvironment()));
}

bool runXdotool(const QStringList& args, const QProcessEnvironment& env, const std::function<void()>& spin)
{
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral("xdotool"), args);
    if (!run.waitForStarted(30000))
        return false;
    waitUntil([&] { return run.state() == QProcess::NotRunning || run.waitForFinished(5); }, 60000, spin);
    if (run.state() != QProcess::NotRunning) {
        run.kill();
        run.waitForFinished();
        return false;
    }
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

} // namespace nookly
