// Trees built to break walks that work from path strings: deeper than the
// kernel takes a path, and folders swapped for links while they are walked.
#include "core/MeasureTest.h"
#include "core/TrashTestSupport.h"

#include "core/items/ContainsVault.h"
#include "core/scan/RawScan.h"
#include "core/trash/Trash.h"
#include "core/trash/TrashFolder.h"
#include "platform/ChildProcess.h"

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

using namespace measure_test;

namespace {

// A chain of `depth` folders named "d" below `top` (made), with an 8 KiB file at
// every `fileEvery`-th level and, when `last` is given, a folder of that name at
// the bottom. Built relative to open folders, as no path this long can be named.
void deepChain(const QString& top, int depth, int fileEvery, const char* last = nullptr)
{
    QDir().mkpath(top);
    int fd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 1; level <= depth; ++level) {
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0) << level;
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0) << level;
        fd = next;
        if (level % fileEvery == 0) {
            const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(file, 0);
            ASSERT_EQ(::fallocate(file, 0, 0, 8192), 0);
            ::close(file);
        }
    }
    if (last) {
        ASSERT_EQ(::mkdirat(fd, last, 0755), 0);
    }
    ::close(fd);
}

qint64 duBytes(const QString& path)
{
    const ProcessRun du = runToEnd(QStringLiteral("/usr/bin/du"),
                                   {QStringLiteral("-s"), QStringLiteral("-l"), QStringLiteral("-x"),
                                    QStringLiteral("-B1"), path});
    return du.out.split('\t').first().toLongLong();
}

constexpr int kDeep = 5000;

} // namespace

TEST(HostileTree, ATreeDeeperThanAPathCanNameIsMeasuredWhole)
{
    TempTree t;
    const QString top = t.path("deep");
    deepChain(top, kDeep, 250);
    // The design leaves out the first levels' own folder entries (depths 0 to 2).
    const qint64 expected = duBytes(top) - allocated(top) - allocated(top + "/d") - allocated(top + "/d/d");
    const RawScan r = scan(top);
    EXPECT_EQ(r.total, expected);
    EXPECT_TRUE(r.blocked.isEmpty());
}

TEST(HostileTree, AVaultDeeperThanAPathCanNameIsFound)
{
    TempTree t;
    const QString top = t.path("deep");
    deepChain(top, 2100, 1000, "vAuLt");
    EXPECT_TRUE(containsVault(QFile::encodeName(top)));
}

TEST(HostileTree, EmptyingTheTrashRemovesATreeDeeperThanAPathCanName)
{
    TempTree t;
    TrashProfile profile(t);
    const QString entry = TrashProfile::files(QStringLiteral("deep"));
    deepChain(entry, kDeep, 1000);
    QDir().mkpath(TrashProfile::trash() + "/info");
    QFile info(TrashProfile::info(QStringLiteral("deep")));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.close();
    EXPECT_GT(trashGB(), 0);
    emptyTrash();
    EXPECT_FALSE(exists(entry));
    EXPECT_FALSE(exists(TrashProfile::info(QStringLiteral("deep"))));
}

// Another account swaps a folder of the tree for a link to a large folder
// elsewhere, and back, again and again while the tree is measured: no scan may
// count anything through the link.
TEST(HostileTree, AFolderSwappedForALinkDuringTheScanIsNeverFollowed)
{
    TempTree t;
    allocate(t.path("outside/big"), 96LL * 1024 * 1024);
    for (const char* unit : {"c", "e", "f", "g"})
        allocate(t.path(QStringLiteral("tree/a/b/%1/x/y/file").arg(QLatin1String(unit))), 8192);
    const QByteArray b = QFile::encodeName(t.path("tree/a/b"));
    const QByteArray away = QFile::encodeName(t.path("tree/a/b-away"));
    const QByteArray outside = QFile::encodeName(t.path("outside"));
    // A rename seen twice by one listing may count the small tree twice; the
    // folder outside is far larger than that.
    const qint64 bound = 32LL * 1024 * 1024;

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop.load()) {
            ::rename(b.constData(), away.constData());
            ::symlink(outside.constData(), b.constData());
            std::this_thread::yield();
            ::unlink(b.constData());
            ::rename(away.constData(), b.constData());
        }
    });
    for (int round = 0; round < 40; ++round) {
        const RawScan r = scan(t.path("tree"));
        EXPECT_LT(r.total, bound) << "round " << round;
        for (auto it = r.sizes.begin(); it != r.sizes.end(); ++it)
            EXPECT_TRUE(it.key().startsWith(t.path("tree"))) << it.key().toStdString();
    }
    stop = true;
    swapper.join();
}

} // namespace nookly
