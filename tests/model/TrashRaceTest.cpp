// Emptying the Trash and moving into it at once, through the model with the
// real Linux services (real threads, the real Trash of a temporary home).
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

namespace {

// The real services, counting background work handed out and delivered, so
// that a test can wait until a chain of work has fully ended.
struct CountedServices : LinuxServices {
    int handedOut = 0;
    int delivered = 0;
    void background(QObject* context, std::function<std::function<void()>()> work) override
    {
        ++handedOut;
        LinuxServices::background(context, [this, work = std::move(work)]() -> std::function<void()> {
            std::function<void()> then = work();
            return [this, then = std::move(then)] {
                if (then)
                    then();
                ++delivered;
            };
        });
    }
    bool idle() const { return delivered == handedOut; }
};

void spinFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

bool spinUntil(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Entries (each with its info file) written straight into the Trash, as a long
// use of it leaves them.
void fillTrash(const QString& trash, int entries)
{
    const QByteArray files = QFile::encodeName(trash + QStringLiteral("/files/"));
    const QByteArray info = QFile::encodeName(trash + QStringLiteral("/info/"));
    for (int i = 0; i < entries; ++i) {
        const QByteArray name = "old-" + QByteArray::number(i);
        for (const QByteArray& path : {files + name, info + name + ".trashinfo"}) {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0) << path.constData();
            ::close(fd);
        }
    }
}

} // namespace

// Moves asked for right after Empty Trash was confirmed, and all through the
// emptying, are never emptied with it: every moved item is in files/ with its
// info file once both have ended. Confirming again while the emptying runs
// starts no second one (which would empty the items moved meanwhile).
TEST(TrashRace, MovesDuringAnEmptyingAreKept)
{
    TempTree tree;
    Platform p = Platform::linuxProfile();
    p.home = tree.dir(QStringLiteral("home/me"));
    p.accounts = tree.dir(QStringLiteral("home"));
    p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
    const Platform saved = Platform::current();
    Platform::setCurrent(p);
    const QString trash = p.userTrash;
    tree.dir(QStringLiteral("home/me/.local/share/Trash/files"));
    tree.dir(QStringLiteral("home/me/.local/share/Trash/info"));

    QTemporaryDir dir;
    CountedServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    {
        AppModel model(services, prefs);
        constexpr int rounds = 4;
        constexpr int entries = 8000;
        constexpr int batches = 7;
        constexpr int perBatch = 10;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            ASSERT_NO_FATAL_FAILURE(fillTrash(trash, entries));
            QStringList names;
            QList<QList<Node>> work;
            for (int b = 0; b < batches; ++b) {
                QList<Node> batch;
                for (int i = 0; i < perBatch; ++i) {
                    const QString name = QStringLiteral("r%1-b%2-i%3").arg(round).arg(b).arg(i);
                    const QString path = tree.file(QStringLiteral("home/me/work/") + name, 10);
                    batch.append(Node(QStringLiteral("f:") + path, name, 0.000001, Kind::code, path));
                    names << name;
                }
                work << batch;
            }
            ASSERT_EQ(AppModel::deleteBlock(work.first().first()), std::nullopt);

            model.emptyTheTrash();
            for (int b = 0; b < batches; ++b) {
                model.moveToTrash(work[b]);
                if (b == 0)
                    model.emptyTheTrash(); // confirmed again while the first runs
                spinFor(15 * b); // spreads the moves through the emptying; any spread must hold
            }
            ASSERT_TRUE(spinUntil([&] { return services.idle(); }, 120000)) << "the Trash work never ended";

            for (const QString& name : names) {
                EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/") + name)) << name.toStdString();
                EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo")))
                    << name.toStdString();
                EXPECT_FALSE(QFile::exists(p.home + QStringLiteral("/work/") + name)) << name.toStdString();
            }
            // The emptying itself did its job.
            EXPECT_FALSE(QFile::exists(trash + QStringLiteral("/files/old-0")));
            EXPECT_FALSE(QFile::exists(trash + QStringLiteral("/info/old-0.trashinfo")));
            if (HasFailure())
                break;
        }
    }
    EXPECT_TRUE(services.waitForWork(kHangMs));
    Platform::setCurrent(saved);
}

} // namespace nookly
