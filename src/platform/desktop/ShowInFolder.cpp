/*
 * Asks the desktop's file manager over D-Bus to show a path selected, without waiting for the
 * answer. When there is no bus connection, or the call returns an error, the folder holding the
 * path is opened through the opener instead.
 */
#include "platform/desktop/ShowInFolder.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace nookly {

namespace {

constexpr char kService[] = "org.freedesktop.FileManager1";
constexpr char kPath[] = "/org/freedesktop/FileManager1";

QUrl holdingFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return QUrl::fromLocalFile(folder.isEmpty() ? QDir::rootPath() : folder);
}

} // namespace

void showInFolder(const QString& path, const QDBusConnection& bus, FolderOpener openFolder)
{
    // A path holding a NUL names nothing; cut there, it would show another entry.
    if (path.contains(QChar(u'\0')))
        return;
    if (!openFolder)
        openFolder = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
    const QUrl fallback = holdingFolder(path);
    if (!bus.isConnected()) {
        openFolder(fallback);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kService),
                                       QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, which is sent here as an empty string.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The fallback and the opener are captured by value because the reply arrives after
    // showInFolder has returned; the watcher deletes itself once the reply is in.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [fallback, openFolder](QDBusPendingCallWatcher* w) {
        if (w->isError())
            openFolder(fallback);
        w->deleteLater();
    });
}

} // namespace nookly
