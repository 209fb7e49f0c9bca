#include "platform/desktop/ShowInFolder.h"

#include "support/HangGuard.h"
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QObject>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// Stands in for the file manager on a private bus.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown << uris; }
};

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "nookly_platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return instance ? *instance : *QCoreApplication::instance();
}

template <class Done>
bool waitFor(Done done)
{
    const QDeadlineTimer deadline(kHangMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(ShowInFolder, WithoutABusOpensTheHoldingFolder)
{
    app();
    QList<QUrl> opened;
    showInFolder(QStringLiteral("/home/me/My Files/report.pdf"), QDBusConnection(QStringLiteral("not connected")),
                 [&](const QUrl& u) { opened << u; });
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/me/My Files"))});

    // A path holding a NUL names nothing: not even the folder before the NUL opens.
    opened.clear();
    showInFolder(QStringLiteral("/home/me/.var") + QChar(u'\0') + QStringLiteral("x"),
                 QDBusConnection(QStringLiteral("not connected")), [&](const QUrl& u) { opened << u; });
    EXPECT_TRUE(opened.isEmpty());
}

TEST(ShowInFolder, AsksTheFileManagerOverTheBusAndFallsBackWhenItIsMissing)
{
    app();
    // A bus daemon of our own, so the test neither needs nor touches a desktop session.
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.failure().toStdString();
    QDBusConnection connection = bus.connect(QStringLiteral("show-in-folder-test"));
    ASSERT_TRUE(connection.isConnected());

    QList<QUrl> opened;
    showInFolder(QStringLiteral("/tmp/a b#c"), connection, [&](const QUrl& u) { opened << u; });
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); })) << "no file manager on this bus";
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QStringLiteral("/tmp")));

    FileManager manager;
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    opened.clear();
    // One that holds a NUL is never asked for; the bus keeps the order of calls.
    showInFolder(QStringLiteral("/tmp/a") + QChar(u'\0') + QStringLiteral("b"), connection,
                 [&](const QUrl& u) { opened << u; });
    showInFolder(QStringLiteral("/tmp/a b#c"), connection, [&](const QUrl& u) { opened << u; });
    ASSERT_TRUE(waitFor([&] { return !manager.shown.isEmpty(); }));
    EXPECT_EQ(manager.shown, QStringList{QStringLiteral("file:///tmp/a%20b%23c")});
    // The file manager's answer went out before this call to the bus: once this
    // one is back, the answer has been read, and a few turns of the event loop
    // hand it over (QtDBus takes two). The holding folder opens then, or never.
    ASSERT_TRUE(connection.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")).value());
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
}

#include "ShowInFolderTest.moc"
