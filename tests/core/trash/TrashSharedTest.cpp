// The Trash shared with other programs while an emptying runs: a restore, a
// move under a listed name, a second emptying, a quit.

#include "core/trash/Trash.h"

#include "core/ProfileScope.h"
#include "core/TrashTestSupport.h"
#include "core/trash/TrashWatch.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>

#include <sys/stat.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nookly {

namespace {

// `count` trashed files named PREFIX-N, each with its info file.
void trashedFiles(const QString& prefix, int count)
{
    QDir().mkpath(TrashProfile::files());
    QDir().mkpath(TrashProfile::trash() + QStringLiteral("/info"));
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + '-' + QString::number(i);
        makeFile(QFile::encodeName(TrashProfile::files(name)));
        makeFile(QFile::encodeName(TrashProfile::info(name)), "[Trash Info]\n");
    }
}

qint64 bytesOf(double gb)
{
    return std::llround(gb * 1073741824.0);
}

} // namespace

// A file restored during the emptying, given new content and trashed again
// under the same name is a new entry: it stays, with its new info file. The
// names are the last the emptying lists (in the folder's own order, as it
// reads it), taken once it has begun, so it has not reached them yet.
TEST(TrashShared, AFileTrashedAgainUnderAListedNameStays)
{
    // A busy machine may let the emptying pass every name before the test
    // thread runs again: that round shows nothing, and another is made.
    for (int round = 0; round < 3; ++round) {
        TempTree tree;
        TrashProfile profile(tree);
        trashedFiles(QStringLiteral("old"), 20000);
        const QStringList order = QDir(TrashProfile::files()).entryList(QDir::Files, QDir::Unsorted);
        ASSERT_EQ(order.size(), 20000);
        FirstChange begun(TrashProfile::files());
        ASSERT_TRUE(begun.watching());
        auto emptying = std::async(std::launch::async, [] { return emptyTrash(); });
        ASSERT_TRUE(begun.wait());

        QStringList again;
        for (qsizetype i = order.size() - 1; i >= order.size() - 20 && again.size() < 3; --i) {
            const QString name = order[i];
            const QString restored = tree.path(QStringLiteral("home/me/") + name);
            // As a file manager's restore, then trash-put: out, rewritten in
            // place (the inode kept), in again.
            if (::rename(QFile::encodeName(TrashProfile::files(name)).constData(),
                         QFile::encodeName(restored).constData())
                != 0)
                continue;
            ::unlink(QFile::encodeName(TrashProfile::info(name)).constData());
            makeFile(QFile::encodeName(restored), "new content");
            const TrashMove move = moveToTrash(restored);
            ASSERT_EQ(move.outcome, TrashOutcome::moved);
            ASSERT_EQ(QString::fromUtf8(move.name), name);
            again << name;
        }
        const EmptiedTrash emptied = emptying.get();
        if (again.isEmpty())
            continue;
        for (const QString& name : again) {
            EXPECT_EQ(contentOf(TrashProfile::files(name)), "new content") << name.toStdString();
            EXPECT_TRUE(exists(TrashProfile::info(name))) << name.toStdString();
        }
        EXPECT_EQ(emptied.stayed, 0) << "a new entry is not one that stayed";
        EXPECT_EQ(QDir(TrashProfile::files()).entryList(QDir::Files).size(), again.size());
        return;
    }
    FAIL() << "the emptying ended before a restore, three times";
}

// Two emptyings of one Trash at once, as two copies of the program or one
// beside trash-empty: what the other removed counts as gone, so when the Trash
// ends empty neither says anything stayed or was left.
TEST(TrashShared, TwoEmptyingsAtOnceReportNothingStayed)
{
    TempTree tree;
    TrashProfile profile(tree);
    for (int round = 0; round < 3 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 30; ++i) {
            const QString folder = QStringLiteral("folder-%1").arg(i);
            for (int f = 0; f < 100; ++f)
                tree.file(QStringLiteral("home/me/.local/share/Trash/files/%1/sub/f%2").arg(folder).arg(f), 4096);
            tree.file(QStringLiteral("home/me/.local/share/Trash/info/%1.trashinfo").arg(folder), 10);
        }
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        auto first = std::async(std::launch::async, [start] { start.wait(); return emptyTrash(); });
        auto second = std::async(std::launch::async, [start] { start.wait(); return emptyTrash(); });
        go.set_value();
        const EmptiedTrash a = first.get();
        const EmptiedTrash b = second.get();
        ASSERT_EQ(entriesBelow(TrashProfile::trash()), 2) << "files/ and info/ only";
        for (const EmptiedTrash& e : {a, b}) {
            EXPECT_EQ(e.stayed, 0);
            EXPECT_EQ(e.leftGB, 0.0);
        }
        EXPECT_GT(a.beforeGB + b.beforeGB, 0.0);
    }
}

// While another emptying holds the Trash (another copy of the program), an
// emptying waits and touches nothing; a quit ends the wait at once. Once the
// other has ended, it empties what is there.
TEST(TrashShared, AnEmptyingWaitsForAnotherAndAQuitEndsTheWait)
{
    TempTree tree;
    TrashProfile profile(tree);
    trashedFiles(QStringLiteral("kept"), 10);
    const int other = ::open(QFile::encodeName(TrashProfile::trash()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    std::atomic<bool> stop{false};
    auto waiting = std::async(std::launch::async, [&stop] { return emptyTrash(&stop); });
    stop = true;
    ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(kHangMs)), std::future_status::ready);
    const EmptiedTrash stopped = waiting.get();
    EXPECT_EQ(stopped.beforeGB, 0.0);
    EXPECT_EQ(QDir(TrashProfile::files()).entryList(QDir::Files).size(), 10);
    EXPECT_EQ(entriesBelow(TrashProfile::trash() + QStringLiteral("/info")), 10);

    ::close(other);
    emptyTrash();
    EXPECT_EQ(entriesBelow(TrashProfile::trash()), 2) << "files/ and info/ only";
}

// A quit in the middle of a folder leaves it, with its info file, in the
// Trash's own emptying folder: no file manager lists one without the other.
// The Trash's size still counts what is there, and the next emptying removes
// it first.
TEST(TrashShared, WhatAStoppedEmptyingLeftGoesAtTheNextOne)
{
    for (int round = 0; round < 3; ++round) {
        TempTree tree;
        TrashProfile profile(tree);
        for (int f = 0; f < 20000; ++f)
            tree.file(QStringLiteral("home/me/.local/share/Trash/files/big/f%1").arg(f), 0);
        tree.file(QStringLiteral("home/me/.local/share/Trash/files/big/data"), 1 << 20);
        tree.file(QStringLiteral("home/me/.local/share/Trash/info/big.trashinfo"), 10);
        const qint64 before = bytesOf(trashGB());
        ASSERT_GT(before, 0);

        std::atomic<bool> stop{false};
        FirstChange inside(TrashProfile::files(QStringLiteral("big")));
        ASSERT_TRUE(inside.watching());
        auto emptying = std::async(std::launch::async, [&stop] { return emptyTrash(&stop); });
        ASSERT_TRUE(inside.wait());
        stop = true;
        const EmptiedTrash stopped = emptying.get();
        const qint64 left = bytesOf(trashGB());
        if (left == 0 && stopped.beforeGB > 0)
            continue; // it ended before the stop came: another round
        EXPECT_FALSE(exists(TrashProfile::files(QStringLiteral("big"))));
        EXPECT_FALSE(exists(TrashProfile::info(QStringLiteral("big"))));
        EXPECT_EQ(bytesOf(stopped.beforeGB - stopped.leftGB) + left, before) << "figures true across the stop";

        const EmptiedTrash next = emptyTrash();
        EXPECT_EQ(bytesOf(next.beforeGB), left);
        EXPECT_EQ(next.stayed, 0);
        EXPECT_EQ(trashGB(), 0.0);
        EXPECT_EQ(entriesBelow(TrashProfile::trash()), 2) << "files/ and info/ only";
        return;
    }
    FAIL() << "the emptying ended before the stop, three times";
}

// What a restore takes out of the Trash during an emptying is never touched:
// restored before the emptying reaches it, a folder keeps everything it held,
// a locked folder inside it keeps its mode; once the emptying is inside it,
// the restore finds it gone. Run as an unprivileged account with a temporary
// home, as a user restores.
class TrashRestoredDuring : public ::testing::TestWithParam<const char*> {};

TEST_P(TrashRestoredDuring, KeepsEverythingItHeld)
{
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    constexpr int kFiles = 20000;
    if (!inUnprivilegedChild()) {
        TempTree tree;
        tree.dir(files + QStringLiteral("big"));
        for (int f = 0; f < kFiles; ++f)
            tree.file(files + QStringLiteral("big/f%1").arg(f), 0);
        for (int f = 0; f < 10; ++f)
            tree.file(files + QStringLiteral("big/locked/g%1").arg(f), 0);
        tree.file(info + QStringLiteral("big.trashinfo"), 10);
        for (int e = 0; e < 50; ++e) {
            tree.file(files + QStringLiteral("small-%1").arg(e), 0);
            tree.file(info + QStringLiteral("small-%1.trashinfo").arg(e), 10);
        }
        if (::geteuid() == 0) {
            ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"),
                               {QStringLiteral("-R"), QStringLiteral("65534:65534"), tree.path(QStringLiteral("home"))})
                          .exitCode,
                      0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(tree.path(files + QStringLiteral("big/locked"))).constData(), 0500), 0);
        EXPECT_TRUE(runCurrentTestUnprivileged(tree.root()));
        runToEnd(QStringLiteral("/bin/chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), tree.root()});
        return;
    }

    const QString top = childTree();
    const Platform p = childHomeProfile(top);
    ProfileScope profile(p);
    const QString big = top + '/' + files + QStringLiteral("big");
    const QString restored = p.home + QStringLiteral("/restored");
    const bool inside = QByteArray(GetParam()) == "inside";
    FirstChange begun(inside ? big : top + '/' + files);
    ASSERT_TRUE(begun.watching());
    auto emptying = std::async(std::launch::async, [] { return emptyTrash(); });
    ASSERT_TRUE(begun.wait());
    const bool moved = ::rename(QFile::encodeName(big).constData(), QFile::encodeName(restored).constData()) == 0;
    const int held = moved ? entriesBelow(restored) : 0;
    if (moved)
        ::unlink(QFile::encodeName(top + '/' + info + QStringLiteral("big.trashinfo")).constData());
    emptying.get();

    if (inside) {
        EXPECT_FALSE(moved) << "taken out of files/ before anything inside it went";
    }
    if (!moved) {
        EXPECT_FALSE(exists(big));
        return;
    }
    EXPECT_EQ(held, kFiles + 11) << "nothing went before the restore";
    EXPECT_EQ(entriesBelow(restored), held);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(restored + QStringLiteral("/locked")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0500u);
}

INSTANTIATE_TEST_SUITE_P(AtTheStart, TrashRestoredDuring, ::testing::Values("begin"));
INSTANTIATE_TEST_SUITE_P(InsideTheFolder, TrashRestoredDuring, ::testing::Values("inside"));

} // namespace nookly
