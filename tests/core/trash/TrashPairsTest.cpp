// An entry of the Trash and its info file are never parted by an emptying,
// whatever ends it or runs beside it: a second emptying, a kill, emptyings at
// once over folders that forbid entering, a name taken meanwhile. Each runs
// as an unprivileged account in a home of its own, as a user empties the
// Trash; the moments are taken from the kernel's reports of the emptying's
// own work.

#include "core/trash/Trash.h"

#include "core/TrashTestSupport.h"
#include "core/trash/EmptyingRun.h"
#include "core/trash/TrashWatch.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nookly {

namespace {

// Runs the current test again in a fresh tree whose home/me belongs to the
// account that runs it (nobody, when the tests run as root); `prepare` adds
// what that account could not make itself.
::testing::AssertionResult inAHomeOfItsOwn(const std::function<void(const TempTree&)>& prepare = {})
{
    TempTree tree;
    tree.dir(QStringLiteral("home/me/.local/share/Trash/files"));
    tree.dir(QStringLiteral("home/me/.local/share/Trash/info"));
    if (::geteuid() == 0
        && runToEnd(QStringLiteral("/bin/chown"),
                    {QStringLiteral("-R"), QStringLiteral("65534:65534"), tree.path(QStringLiteral("home"))})
                   .exitCode
               != 0)
        return ::testing::AssertionFailure() << "cannot hand the home over";
    if (prepare)
        prepare(tree);
    return runCurrentTestUnprivileged(tree.root());
}

QByteArray filesPath(const QByteArray& name = {})
{
    return QFile::encodeName(TrashProfile::files()) + (name.isEmpty() ? "" : "/" + name);
}

QByteArray infoPath(const QByteArray& name)
{
    return QFile::encodeName(TrashProfile::trash()) + "/info/" + name + ".trashinfo";
}

QByteArray recordOf(const QByteArray& name)
{
    return "[Trash Info]\nPath=" + trashInfoPath(QFile::encodeName(Platform::current().home) + '/' + name)
           + "\nDeletionDate=2026-12-01T10:00:00\n";
}

// A trashed folder of `count` empty files with its info file; a Vault inside
// it when `vault`.
void trashedFolder(const QByteArray& name, int count, bool vault)
{
    const QByteArray folder = filesPath(name);
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0) << folder.constData();
    for (int f = 0; f < count; ++f)
        ASSERT_NO_FATAL_FAILURE(makeFile(folder + "/f" + QByteArray::number(f)));
    if (vault) {
        ASSERT_EQ(::mkdir((folder + "/Vault").constData(), 0700), 0);
        ASSERT_NO_FATAL_FAILURE(makeFile(folder + "/Vault/secret", "kept"));
    }
    if (!exists(infoPath(name))) {
        ASSERT_NO_FATAL_FAILURE(makeFile(infoPath(name), recordOf(name)));
    }
}

QString emptyingFolder()
{
    return TrashProfile::trash() + '/' + QString::fromLatin1(emptyingFolderName);
}

// An empty Trash for the next round, whatever the last one left.
void clearTrash()
{
    for (const QString& half : {TrashProfile::files(), TrashProfile::trash() + QStringLiteral("/info")}) {
        QDir(half).removeRecursively();
        QDir().mkpath(half);
    }
}

// A list as one text, in order, for comparing and printing.
std::string sorted(QStringList names)
{
    names.sort();
    return names.join(u" | ").toStdString();
}

// What the emptying's runs hold in their `half` (files or info).
QStringList inRuns(const QString& half)
{
    QStringList held;
    const QDir runs(emptyingFolder());
    for (const QString& run : runs.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        held += QDir(runs.filePath(run) + '/' + half)
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return held;
}

// Every info file in info/ has its entry in files/, and every entry of files/
// its info file: what a file manager lists can be restored.
void expectPaired()
{
    const QStringList entries = QDir(TrashProfile::files())
                                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QStringList records = QDir(TrashProfile::trash() + QStringLiteral("/info"))
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (QString& record : records)
        record.chop(int(qstrlen(".trashinfo")));
    EXPECT_EQ(sorted(entries), sorted(records)) << "entries of files/ and info files of info/";
}

} // namespace

// A second emptying while the first is inside a folder that stays (a Vault in
// it): the folder's info file went with it, so the second one, which waits for
// the first and then empties what is there, finds no orphan to remove. The
// folder comes back with its info file, restorable. So it does when the info
// file is another account's (left by a tool run as root), which the user may
// move but not give a second name.
class TrashPairsSecond : public ::testing::TestWithParam<const char*> {};

TEST_P(TrashPairsSecond, ASecondEmptyingWhileAFolderStaysKeepsItsInfoFile)
{
    const bool foreignRecord = QByteArray(GetParam()) == "another account's";
    if (!inUnprivilegedChild()) {
        if (foreignRecord && ::geteuid() != 0)
            GTEST_SKIP() << "needs root to leave another account's info file";
        EXPECT_TRUE(inAHomeOfItsOwn([&](const TempTree& tree) {
            if (!foreignRecord)
                return;
            ProfileScope child(childHomeProfile(tree.root()));
            makeFile(infoPath("Y"), recordOf("Y"));
            ::chmod(infoPath("Y").constData(), 0644);
        }));
        return;
    }
    ProfileScope profile(childHomeProfile(childTree()));
    ASSERT_NO_FATAL_FAILURE(trashedFolder("Y", 20000, true));
    FirstChange inside(QFile::decodeName(filesPath("Y")));
    ASSERT_TRUE(inside.watching());
    auto first = std::async(std::launch::async, [] { return emptyTrash(); });
    ASSERT_TRUE(inside.wait());
    // Inside the folder now: it and its info file are both in the run.
    EXPECT_FALSE(exists(filesPath("Y")));
    EXPECT_FALSE(exists(infoPath("Y")));
    EXPECT_EQ(sorted(inRuns(QStringLiteral("info"))), "Y.trashinfo");

    const EmptiedTrash second = emptyTrash();
    const EmptiedTrash firstDone = first.get();
    EXPECT_EQ(contentOf(filesPath("Y/Vault/secret")), "kept");
    EXPECT_EQ(contentOf(infoPath("Y")), recordOf("Y"));
    EXPECT_EQ(entriesBelow(QFile::decodeName(filesPath("Y"))), 2) << "the Vault and what it holds only";
    EXPECT_FALSE(QFileInfo::exists(emptyingFolder()));
    EXPECT_EQ(firstDone.stayed, 1);
    EXPECT_EQ(second.stayed, 1) << "it emptied what the first one left";
    expectPaired();
}

INSTANTIATE_TEST_SUITE_P(InfoFile, TrashPairsSecond, ::testing::Values("own", "another account's"));

// A kill while the emptying is inside a folder: the folder and its info file
// wait together in the emptying's own folder, so no info file in info/ lacks
// its entry, and the next emptying finishes them and leaves the Trash empty.
TEST(TrashPairs, AKillInsideAFolderLeavesItWithItsInfoFile)
{
    if (!inUnprivilegedChild()) {
        EXPECT_TRUE(inAHomeOfItsOwn());
        return;
    }
    ProfileScope profile(childHomeProfile(childTree()));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            const QByteArray name = "small-" + QByteArray::number(round) + '-' + QByteArray::number(i);
            ASSERT_NO_FATAL_FAILURE(makeFile(filesPath(name), "x"));
            ASSERT_NO_FATAL_FAILURE(makeFile(infoPath(name), recordOf(name)));
        }
        const QByteArray big = "X" + QByteArray::number(round);
        ASSERT_NO_FATAL_FAILURE(trashedFolder(big, 20000, false));
        ASSERT_NO_FATAL_FAILURE(makeFile(filesPath(big + "/data"), QByteArray(1 << 16, 'd')));
        FirstChange inside(QFile::decodeName(filesPath(big)));
        ASSERT_TRUE(inside.watching());
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            emptyTrash();
            ::_exit(0);
        }
        const bool began = inside.wait();
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(began);
        if (!WIFSIGNALED(status))
            continue; // it ended before the kill came: another round, with what is left
        EXPECT_EQ(sorted(inRuns(QStringLiteral("info"))), (big + ".trashinfo").toStdString());
        EXPECT_TRUE(inRuns(QStringLiteral("files")).contains(QString::fromLatin1(big)));
        ASSERT_NO_FATAL_FAILURE(expectPaired());
        EXPECT_GT(trashGB(), 0.0) << "what waits in the emptying's folder still counts";

        const EmptiedTrash next = emptyTrash();
        EXPECT_EQ(next.stayed, 0);
        EXPECT_EQ(entriesBelow(TrashProfile::trash()), 2) << "files/ and info/ only";
        EXPECT_EQ(trashGB(), 0.0);
        return;
    }
    FAIL() << "the emptying ended before the kill, three times";
}

// Three emptyings of one Trash at once, as three copies of the program: one
// at a time, each empties what the one before left. The user's own folders
// that forbid everything all go, none is left locked in an emptying's folder,
// the folders holding a Vault stay with their info files, and no emptying says
// more stayed than stay.
TEST(TrashPairs, EmptyingsAtOnceLeaveNothingInTheEmptyingFolder)
{
    if (!inUnprivilegedChild()) {
        EXPECT_TRUE(inAHomeOfItsOwn());
        return;
    }
    ProfileScope profile(childHomeProfile(childTree()));
    for (int round = 0; round < 2 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 3000; ++i) {
            const QByteArray name = "file-" + QByteArray::number(i);
            ASSERT_NO_FATAL_FAILURE(makeFile(filesPath(name), "x"));
            ASSERT_NO_FATAL_FAILURE(makeFile(infoPath(name), recordOf(name)));
        }
        QStringList vaults;
        for (int i = 0; i < 300; ++i) {
            const QByteArray name = "folder-" + QByteArray::number(i);
            ASSERT_NO_FATAL_FAILURE(trashedFolder(name, 100, i % 30 == 0));
            if (i % 30 == 0)
                vaults << QString::fromLatin1(name);
            if (i % 10 == 5) {
                ASSERT_EQ(::chmod(filesPath(name).constData(), 0), 0);
            }
        }
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        std::vector<std::future<EmptiedTrash>> emptyings;
        for (int e = 0; e < 3; ++e)
            emptyings.push_back(std::async(std::launch::async, [start] {
                start.wait();
                return emptyTrash();
            }));
        go.set_value();
        for (auto& emptying : emptyings)
            EXPECT_LE(emptying.get().stayed, vaults.size()) << "no more than stay";

        EXPECT_FALSE(QFileInfo::exists(emptyingFolder()));
        EXPECT_EQ(sorted(QDir(TrashProfile::files()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)),
                  sorted(vaults));
        expectPaired();
        for (const QString& name : vaults)
            EXPECT_TRUE(QFileInfo::exists(TrashProfile::files(name) + QStringLiteral("/Vault/secret")));
        clearTrash();
    }
}

// A folder that stays comes back into files/ with its info file even when its
// name was taken meanwhile and is as long as a name may be with ".trashinfo":
// under "NAME 2", the name shortened before the number, between two
// characters. Taken by a move to the Trash (which may take the name once the
// folder's info file has left info/) or by a plain rename into files/.
class TrashPairsLongName : public ::testing::TestWithParam<const char*> {};

TEST_P(TrashPairsLongName, WhatStaysComesBackUnderANumberedNameThatFits)
{
    if (!inUnprivilegedChild()) {
        EXPECT_TRUE(inAHomeOfItsOwn());
        return;
    }
    ProfileScope profile(childHomeProfile(childTree()));
    const bool byTrashMove = QByteArray(GetParam()) == "trash move";
    // 245 bytes: 122 two-byte characters and one more byte, so the cut for
    // " 2" falls inside a character.
    QByteArray name;
    for (int i = 0; i < 122; ++i)
        name += "\xc3\xbc";
    name += 'x';
    ASSERT_EQ(name.size(), 245);
    QByteArray numbered;
    for (int i = 0; i < 121; ++i)
        numbered += "\xc3\xbc";
    numbered += " 2";

    for (int round = 0; round < 3; ++round) {
        ASSERT_NO_FATAL_FAILURE(trashedFolder(name, 20000, true));
        const QByteArray taker = QFile::encodeName(Platform::current().home) + '/' + name;
        ASSERT_NO_FATAL_FAILURE(makeFile(taker, "the other entry"));
        FirstChange inside(QFile::decodeName(filesPath(name)));
        ASSERT_TRUE(inside.watching());
        auto emptying = std::async(std::launch::async, [] { return emptyTrash(); });
        ASSERT_TRUE(inside.wait());
        bool taken = false;
        if (byTrashMove) {
            const TrashMove move = moveToTrash(taker);
            ASSERT_EQ(move.outcome, TrashOutcome::moved);
            taken = move.name == name;
        } else {
            taken = ::renameat2(AT_FDCWD, taker.constData(), AT_FDCWD, filesPath(name).constData(), RENAME_NOREPLACE)
                    == 0;
        }
        const EmptiedTrash emptied = emptying.get();
        if (!taken) { // the folder was back before the name was taken: another round
            clearTrash();
            ::unlink(taker.constData());
            continue;
        }
        EXPECT_EQ(contentOf(filesPath(name)), "the other entry");
        EXPECT_EQ(contentOf(filesPath(numbered + "/Vault/secret")), "kept");
        EXPECT_EQ(contentOf(infoPath(numbered)), recordOf(name)) << "its own info file, under the new name";
        EXPECT_EQ(emptied.stayed, 1);
        EXPECT_FALSE(QFileInfo::exists(emptyingFolder())) << "nothing left out of sight";
        if (byTrashMove)
            expectPaired();
        return;
    }
    FAIL() << "the emptying put the folder back before its name was taken, three times";
}

INSTANTIATE_TEST_SUITE_P(TakenBy, TrashPairsLongName, ::testing::Values("trash move", "plain rename"));

} // namespace nookly
