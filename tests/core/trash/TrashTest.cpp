#include "core/trash/Trash.h"

#include "core/TestMount.h"
#include "core/TrashTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr qint64 MiB = 1 << 20;

void link(const QString& target, const QString& at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
}

qint64 gbToBytes(double gb)
{
    return qint64(std::llround(gb * 1073741824.0));
}

} // namespace

TEST(Trash, SizeLeavesOutVaultsInAnyCaseAndDoesNotFollowLinks)
{
    TempTree tree;
    TrashProfile profile(tree);
    EXPECT_EQ(trashGB(), 0.0) << "no Trash yet";

    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    tree.file(files + "vault/big", 3 * MiB);
    tree.file(files + "A/deep/Vault/also", 2 * MiB);
    tree.file(files + "VAULT", MiB);
    const QString a = tree.file(files + "A/one", MiB);
    const QString b = tree.file(files + "A/deep/two", 2 * MiB);
    const QString c = tree.file(files + ".hidden", MiB);
    const QString outside = tree.file(QStringLiteral("outside/huge"), 4 * MiB);
    link(tree.path(QStringLiteral("outside")), tree.path(files + "link"));

    const qint64 expected = TempTree::allocated(a) + TempTree::allocated(b) + TempTree::allocated(c)
                            + TempTree::allocated(tree.path(files + "link"));
    EXPECT_EQ(gbToBytes(trashGB()), expected);
    EXPECT_TRUE(exists(outside));
}

TEST(Trash, EmptyingKeepsVaultFoldersAndTheWayToThem)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    for (const char* name : {"A", "Vault", "vault-file", "plain", "L", ".hidden"})
        tree.file(info + name + ".trashinfo", 10);
    tree.file(info + "VAULT.trashinfo", 10);

    tree.file(files + "A/B/Vault/secret", 100);
    tree.file(files + "A/B/Vault/inner/more", 100);
    tree.file(files + "A/B/other", 100);
    tree.file(files + "A/loose", 100);
    tree.file(files + "A/C/D/deep", 100);
    tree.file(files + "Vault/kept", 100);
    tree.file(files + "VAULT", 100); // a file named Vault goes like any file
    tree.file(files + "plain", 100);
    tree.file(files + ".hidden/x", 100);
    const QString target = tree.file(QStringLiteral("elsewhere/keep-me"), 100);
    link(tree.path(QStringLiteral("elsewhere")), tree.path(files + "L"));

    // Vaults are not counted, so what it sets out to remove is the five other files and the link.
    const qint64 counted =
        5 * TempTree::allocated(tree.path(files + "plain")) + TempTree::allocated(tree.path(files + "L"));
    const EmptiedTrash emptied = emptyTrash();
    EXPECT_EQ(gbToBytes(emptied.beforeGB), counted);
    EXPECT_EQ(emptied.leftGB, 0.0);
    EXPECT_EQ(emptied.stayed, 2) << "A and Vault";

    for (const char* stays : {"A", "A/B", "A/B/Vault/secret", "A/B/Vault/inner/more", "Vault/kept"})
        EXPECT_TRUE(exists(tree.path(files + stays))) << stays;
    for (const char* gone : {"A/B/other", "A/loose", "A/C", "VAULT", "plain", ".hidden", "L"})
        EXPECT_FALSE(exists(tree.path(files + gone))) << gone;
    EXPECT_TRUE(exists(target)) << "a link is removed as a link";

    for (const char* kept : {"A", "Vault"})
        EXPECT_TRUE(exists(tree.path(info + kept + ".trashinfo"))) << kept;
    for (const char* gone : {"VAULT", "plain", ".hidden", "L", "vault-file"})
        EXPECT_FALSE(exists(tree.path(info + gone + ".trashinfo"))) << gone;
}

// An info file whose entry is gone (a removal broken off, another program) is
// listed by file managers as an item: emptying removes it. Anything else in
// info/ is not a record and stays, and without a listing of files/ no record
// can be judged.
TEST(Trash, EmptyingRemovesInfoFilesWhoseEntryIsGone)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    tree.file(files + "kept/Vault/x", 10);
    tree.file(files + "plain", 10);
    for (const char* record : {"kept.trashinfo", "plain.trashinfo", "ghost.trashinfo", "ghost dir.trashinfo",
                               "notes.txt", ".trashinfo"})
        tree.file(info + record, 10);
    tree.dir(info + "folder.trashinfo");

    const EmptiedTrash emptied = emptyTrash();
    EXPECT_EQ(emptied.stayed, 1);
    struct Expect {
        const char* name;
        bool stays;
    };
    const Expect expected[] = {
        {"kept.trashinfo", true},       // its entry holds a Vault and stays
        {"plain.trashinfo", false},     // went with its entry
        {"ghost.trashinfo", false},     // no entry
        {"ghost dir.trashinfo", false}, // no entry
        {"notes.txt", true},            // not a record
        {".trashinfo", true},           // names no entry
        {"folder.trashinfo", true},     // a folder, not a record
    };
    for (const Expect& e : expected)
        EXPECT_EQ(exists(tree.path(info + e.name)), e.stays) << e.name;

    // No files/ at all: nothing tells which records are orphans.
    QDir(tree.path(files)).removeRecursively();
    tree.file(info + "ghost.trashinfo", 10);
    emptyTrash();
    EXPECT_TRUE(exists(tree.path(info + "ghost.trashinfo")));
}

// Whatever is moved into the Trash while an emptying runs stays, with its info
// file: only the entries there at the start are removed. The emptying walks a
// listing far longer than one read of it, so without a list taken at the start
// the entries moved meanwhile turn up in its later reads.
TEST(Trash, EmptyingLeavesWhatIsMovedInWhileItRuns)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tree.dir(files);
        tree.dir(info);
        for (int i = 0; i < 20000; ++i) {
            const QByteArray name = "old-" + QByteArray::number(i);
            for (const QByteArray& path : {QFile::encodeName(tree.path(files)) + name,
                                           QFile::encodeName(tree.path(info)) + name + ".trashinfo"}) {
                const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                ASSERT_GE(fd, 0);
                ::close(fd);
            }
        }
        const QByteArray filesFolder = QFile::encodeName(TrashProfile::files());
        struct stat before {}, now {};
        ASSERT_EQ(::stat(filesFolder.constData(), &before), 0);
        auto emptying = std::async(std::launch::async, [] { return emptyTrash(); });
        // It has begun once it removed its first entry, which changes the folder's time.
        do
            ASSERT_EQ(::stat(filesFolder.constData(), &now), 0);
        while (now.st_mtim.tv_sec == before.st_mtim.tv_sec && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec
               && emptying.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready);
        QStringList moved;
        // Moved until the emptying has ended, and a few more after it.
        for (int after = 0; after < 3 && moved.size() < 3000;) {
            if (emptying.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                ++after;
            const QString name = QStringLiteral("new-%1-%2").arg(round).arg(moved.size());
            ASSERT_EQ(moveToTrash(tree.file(QStringLiteral("work/") + name, 10)).outcome, TrashOutcome::moved);
            moved << name;
        }
        emptying.get();
        for (const QString& name : moved) {
            EXPECT_TRUE(exists(TrashProfile::files(name))) << name.toStdString();
            EXPECT_TRUE(exists(TrashProfile::info(name))) << name.toStdString();
        }
        EXPECT_FALSE(exists(TrashProfile::files(QStringLiteral("old-0"))));
        EXPECT_FALSE(exists(TrashProfile::info(QStringLiteral("old-19999"))));
        emptyTrash();
        if (HasFailure())
            break;
    }
}

TEST(Trash, EmptyingAMissingTrashDoesNothing)
{
    TempTree tree;
    TrashProfile profile(tree);
    emptyTrash();
    EXPECT_FALSE(exists(TrashProfile::trash()));
}

// Run as an unprivileged account by the next test: another account's folder
// it cannot list must stay, unchanged, with its contents and its info file;
// the user's own that forbids listing is opened and keeps only the Vault it
// holds; the user's own folders that forbid writing (a Go module cache's) go,
// but not another account's, whose file is counted as left.
TEST(TrashAsAccount, DISABLED_EmptyingLeavesUnlistableFolders)
{
    const QString home = qEnvironmentVariable("NOOKLY_TRASH_HOME");
    ASSERT_FALSE(home.isEmpty());
    Platform p = Platform::linuxProfile();
    p.home = home;
    p.userTrash = home + "/.local/share/Trash";
    Platform::setCurrent(p);
    const qint64 kept = TempTree::allocated(home + "/.local/share/Trash/files/Foreign/f");
    ASSERT_GT(kept, 0);
    const bool bound = exists(home + "/.local/share/Trash/files/Bound");
    const EmptiedTrash emptied = emptyTrash();
    EXPECT_EQ(gbToBytes(emptied.leftGB), kept);
    EXPECT_GT(emptied.beforeGB, emptied.leftGB); // "Open/x" went
    EXPECT_EQ(emptied.stayed, bound ? 4 : 3) << "Locked, Foreign, Theirs and Bound";
}

TEST(Trash, EmptyingLeavesAFolderThatCannotBeListed)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    tree.file(files + "Locked/Vault/secret", 100);
    tree.file(files + "Open/x", 100);
    tree.file(files + "Foreign/f", 100);
    tree.file(files + "Theirs/t", 100);
    // As Go leaves its module cache: every folder read-only, the files too.
    const char* readOnly[] = {"mod", "mod/example.com", "mod/example.com/m@v1.2.3", "mod/example.com/m@v1.2.3/sub"};
    tree.file(files + "mod/example.com/m@v1.2.3/go.mod", 100);
    tree.file(files + "mod/example.com/m@v1.2.3/sub/x.go", 100);
    for (const char* name : {"Locked", "Open", "Foreign", "Theirs", "mod"})
        tree.file(info + name + ".trashinfo", 10);
    ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"),
                                                      tree.path(QStringLiteral("home/me"))})
                  .exitCode,
              0);
    ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"), {QStringLiteral("-R"), QStringLiteral("0:0"),
                                                      tree.path(files + "Foreign"), tree.path(files + "Theirs")})
                  .exitCode,
              0);
    for (const char* file : {"mod/example.com/m@v1.2.3/go.mod", "mod/example.com/m@v1.2.3/sub/x.go"})
        ASSERT_EQ(::chmod(QFile::encodeName(tree.path(files + file)).constData(), 0444), 0);
    for (const char* folder : readOnly)
        ASSERT_EQ(::chmod(QFile::encodeName(tree.path(files + folder)).constData(), 0555), 0);
    for (const char* folder : {"Locked", "Theirs"})
        ASSERT_EQ(::chmod(QFile::encodeName(tree.path(files + folder)).constData(), 0), 0);

    // The user's own folder that forbids writing, holding a file bound onto its
    // place from outside: the file stays, so the folder does, with its mode.
    std::optional<TestMount> mount;
    if (::geteuid() == 0) {
        tree.file(files + "Bound/other", 100);
        tree.file(info + "Bound.trashinfo", 10);
        const QString source = tree.file(QStringLiteral("outside/bound"), 100);
        ASSERT_EQ(::chown(QFile::encodeName(tree.path(files + "Bound")).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(QFile::encodeName(tree.path(files + "Bound/other")).constData(), 65534, 65534), 0);
        mount.emplace(tree.file(files + "Bound/bound"), source);
        if (mount->refused()) {
            std::cout << "[ NOTE     ] " << mount->why() << ": the folder holding a bound file is left out\n";
            runToEnd(QStringLiteral("/bin/rm"), {QStringLiteral("-r"), tree.path(files + "Bound"), tree.path(info + "Bound.trashinfo")});
        } else {
            ASSERT_TRUE(mount->ok) << mount->why();
            ASSERT_EQ(::chmod(QFile::encodeName(tree.path(files + "Bound")).constData(), 0500), 0);
        }
    }

    int status = 0;
    if (::geteuid() == 0) {
        status = runTestAsNobody(QStringLiteral("TrashAsAccount.DISABLED_EmptyingLeavesUnlistableFolders"),
                                 QStringLiteral("NOOKLY_TRASH_HOME"), tree.path(QStringLiteral("home/me")));
    } else {
        emptyTrash();
    }
    EXPECT_EQ(status, 0);
    struct stat theirs {};
    ASSERT_EQ(::lstat(QFile::encodeName(tree.path(files + "Theirs")).constData(), &theirs), 0);
    EXPECT_EQ(theirs.st_mode & 07777, 0u) << "another account's folder is never changed";
    struct stat locked {};
    ASSERT_EQ(::lstat(QFile::encodeName(tree.path(files + "Locked")).constData(), &locked), 0);
    EXPECT_EQ(locked.st_mode & 07777, 0u) << "the user's own folder that stays gets its mode back";
    if (mount && mount->ok) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(tree.path(files + "Bound")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0500u) << "the user's own folder that stays gets its mode back";
        EXPECT_TRUE(exists(tree.path(files + "Bound/bound")));
        EXPECT_FALSE(exists(tree.path(files + "Bound/other")));
        EXPECT_TRUE(exists(tree.path(info + "Bound.trashinfo")));
        ::chmod(QFile::encodeName(tree.path(files + "Bound")).constData(), 0755);
    }
    EXPECT_TRUE(exists(tree.path(files + "Theirs/t")));
    EXPECT_TRUE(exists(tree.path(info + "Theirs.trashinfo")));
    ::chmod(QFile::encodeName(tree.path(files + "Locked")).constData(), 0755);
    EXPECT_TRUE(exists(tree.path(files + "Foreign/f")));
    EXPECT_TRUE(exists(tree.path(info + "Foreign.trashinfo")));
    EXPECT_TRUE(exists(tree.path(files + "Locked/Vault/secret")));
    EXPECT_TRUE(exists(tree.path(info + "Locked.trashinfo")));
    for (const char* gone : {"Open", "mod"}) {
        EXPECT_FALSE(exists(tree.path(files + gone))) << gone;
        EXPECT_FALSE(exists(tree.path(info + gone + ".trashinfo"))) << gone;
    }
}

// A folder moved to the Trash with a mount inside it (the kernel moves it,
// mount and all): what a mount shows lies outside the Trash, even a bind mount
// of the same disk. Emptying never enters one: the mount point, and the
// folders that lead to it, stay, and the entry counts as one that stayed; the
// Trash's size leaves out what lies behind it.
TEST(Trash, EmptyingNeverEntersAMount)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    const QStringList outside = {tree.file(QStringLiteral("src/a"), 300000), tree.file(QStringLiteral("src/sub/b"), 300000),
                                 tree.file(QStringLiteral("src/sub/deeper/c"), 300000)};
    const QString project = tree.dir(QStringLiteral("home/me/proj"));
    tree.file(QStringLiteral("home/me/proj/notes"), 100);
    tree.file(QStringLiteral("home/me/proj/build/out"), 100);
    TestMount data(tree.dir(QStringLiteral("home/me/proj/data")), tree.path(QStringLiteral("src")));
    NOOKLY_REQUIRE_MOUNT(data);
    ASSERT_EQ(moveToTrash(project).outcome, TrashOutcome::moved);
    data.path = QFile::encodeName(tree.path(files + "proj/data")); // where the mount went
    ASSERT_TRUE(exists(tree.path(files + "proj/data/sub/b")));

    // A bind mount that is itself an entry of files/, and another volume deep in one.
    TestMount direct(tree.dir(files + "direct"), tree.path(QStringLiteral("src")));
    NOOKLY_REQUIRE_MOUNT(direct);
    TestMount volume(tree.dir(files + "vol/in/disk"));
    NOOKLY_REQUIRE_MOUNT(volume);
    const QString onVolume = tree.file(files + "vol/in/disk/kept", 100);
    const QString plain = tree.file(files + "plain", 8192);
    for (const char* name : {"direct", "vol", "plain"})
        tree.file(info + name + ".trashinfo", 10);

    const qint64 inTrash = TempTree::allocated(tree.path(files + "proj/notes"))
                           + TempTree::allocated(tree.path(files + "proj/build/out")) + TempTree::allocated(plain);
    EXPECT_EQ(gbToBytes(trashGB()), inTrash) << "nothing behind a mount is counted";

    const EmptiedTrash emptied = emptyTrash();
    EXPECT_EQ(gbToBytes(emptied.beforeGB), inTrash);
    EXPECT_EQ(emptied.leftGB, 0.0);
    EXPECT_EQ(emptied.stayed, 3) << "proj, direct and vol";
    for (const QString& file : outside)
        EXPECT_TRUE(exists(file)) << "deleted outside the Trash: " << file.toStdString();
    EXPECT_TRUE(exists(onVolume));
    for (const char* stays : {"proj/data/a", "direct/sub/deeper/c", "vol/in/disk"})
        EXPECT_TRUE(exists(tree.path(files + stays))) << stays;
    for (const char* gone : {"proj/notes", "proj/build", "plain"})
        EXPECT_FALSE(exists(tree.path(files + gone))) << gone;
    for (const char* kept : {"proj", "direct", "vol"})
        EXPECT_TRUE(exists(tree.path(info + kept + ".trashinfo"))) << kept;
    EXPECT_FALSE(exists(tree.path(info + "plain.trashinfo")));
}

// A file bound onto a place in the Trash from outside it lies outside the
// Trash, and the kernel refuses to remove a mount point: the Trash's size
// leaves it out, and the emptying leaves it and the entry that holds it, which
// keeps its info file and counts as one that stayed, while its figures count
// only what it could remove. The file outside is untouched.
TEST(Trash, AFileBoundIntoTheTrashStaysAndIsNotCounted)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    const QString source = tree.file(QStringLiteral("outside/big"), 300000);
    const qint64 sourceBytes = TempTree::allocated(source);
    TestMount direct(tree.file(files + "bound"), source); // an entry of files/ itself
    NOOKLY_REQUIRE_MOUNT(direct);
    TestMount deep(tree.file(files + "proj/sub/bound"), source);
    NOOKLY_REQUIRE_MOUNT(deep);
    const QString notes = tree.file(files + "proj/notes", 100);
    const QString plain = tree.file(files + "plain", 8192);
    for (const char* name : {"bound", "proj", "plain"})
        tree.file(info + name + ".trashinfo", 10);

    const qint64 inTrash = TempTree::allocated(notes) + TempTree::allocated(plain);
    EXPECT_EQ(gbToBytes(trashGB()), inTrash) << "a bound file is no part of the Trash";

    const EmptiedTrash emptied = emptyTrash();
    EXPECT_EQ(gbToBytes(emptied.beforeGB), inTrash);
    EXPECT_EQ(emptied.leftGB, 0.0);
    EXPECT_EQ(emptied.stayed, 2) << "bound and proj";
    EXPECT_EQ(trashGB(), 0.0) << "the Trash's size afterwards agrees with what is left";
    for (const char* stays : {"bound", "proj/sub/bound"})
        EXPECT_TRUE(exists(tree.path(files + stays))) << stays;
    for (const char* gone : {"proj/notes", "plain"})
        EXPECT_FALSE(exists(tree.path(files + gone))) << gone;
    for (const char* kept : {"bound", "proj"})
        EXPECT_TRUE(exists(tree.path(info + kept + ".trashinfo"))) << kept;
    EXPECT_FALSE(exists(tree.path(info + "plain.trashinfo")));
    EXPECT_EQ(QFileInfo(source).size(), 300000);
    EXPECT_EQ(TempTree::allocated(source), sourceBytes);
}

TEST(Trash, MoveWritesAFreedesktopRecordForAnUnusualName)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString name = QString::fromUtf8("100% sure\nnaïve Ünï #1.txt");
    const QString original = tree.file(QStringLiteral("work/") + name, 100);

    const TrashMove move = moveToTrash(original);
    ASSERT_EQ(move.outcome, TrashOutcome::moved);
    EXPECT_EQ(QFile::decodeName(move.name), name);
    EXPECT_FALSE(exists(original));
    EXPECT_TRUE(exists(TrashProfile::files(name)));

    struct stat st {};
    for (const QString& folder : {TrashProfile::trash(), TrashProfile::files(), TrashProfile::trash() + "/info"}) {
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder.toStdString();
    }

    QFile infoFile(TrashProfile::info(name));
    ASSERT_TRUE(infoFile.open(QIODevice::ReadOnly));
    const QByteArray record = infoFile.readAll();
    const QByteArray encodedPath = QFile::encodeName(original).toPercentEncoding("/");
    EXPECT_TRUE(encodedPath.contains("100%25%20sure%0Ana%C3%AFve"));
    const QRegularExpression shape(QStringLiteral("^\\[Trash Info\\]\nPath=(.*)\nDeletionDate="
                                                  "(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)\n$"));
    const auto m = shape.match(QString::fromLatin1(record));
    ASSERT_TRUE(m.hasMatch()) << record.toStdString();
    EXPECT_EQ(m.captured(1).toLatin1(), encodedPath);

    // freedesktop.org readers find the original path again: trash-cli, and gio
    // where the desktop's trash service answers it.
    const QString dataHome = QStringLiteral("XDG_DATA_HOME=") + tree.path(QStringLiteral("home/me/.local/share"));
    if (QFile::exists(QStringLiteral("/usr/bin/trash-list"))) {
        const ProcessRun list = runToEnd(QStringLiteral("/usr/bin/env"), {dataHome, QStringLiteral("trash-list")});
        EXPECT_TRUE(QString::fromUtf8(list.out).contains(original)) << list.out.toStdString() << list.err.toStdString();
    }
    if (QFile::exists(QStringLiteral("/usr/bin/gio"))) {
        const ProcessRun list = runToEnd(QStringLiteral("/usr/bin/env"),
                                         {dataHome, QStringLiteral("gio"), QStringLiteral("trash"), QStringLiteral("--list")});
        if (list.exitCode == 0) {
            EXPECT_TRUE(QString::fromUtf8(list.out).contains(QStringLiteral("100% sure"))) << list.out.toStdString();
        }
    }
}

TEST(Trash, MoveNeverOverwritesAnEntryOfTheSameName)
{
    TempTree tree;
    TrashProfile profile(tree);
    QStringList names;
    for (const char* folder : {"a", "b", "c", "d"}) {
        const TrashMove move = moveToTrash(tree.file(QStringLiteral("%1/report.txt").arg(folder), 10));
        ASSERT_EQ(move.outcome, TrashOutcome::moved);
        names << QFile::decodeName(move.name);
    }
    EXPECT_EQ(names[0], QStringLiteral("report.txt"));
    const QRegularExpression timed(QStringLiteral("^report\\.txt \\d\\d\\.\\d\\d\\.\\d\\d( \\d+)?$"));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(timed.match(names[i]).hasMatch()) << names[i].toStdString();
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);
    for (const QString& n : names) {
        EXPECT_TRUE(exists(TrashProfile::files(n)));
        EXPECT_TRUE(exists(TrashProfile::info(n)));
    }
}

TEST(Trash, MoveTakesAFolderWhole)
{
    TempTree tree;
    TrashProfile profile(tree);
    tree.file(QStringLiteral("project/src/main.c"), 10);
    ASSERT_EQ(moveToTrash(tree.path(QStringLiteral("project"))).outcome, TrashOutcome::moved);
    EXPECT_TRUE(exists(TrashProfile::files(QStringLiteral("project/src/main.c"))));
}

// What the Trash holds is never moved into it again: an entry of files/ keeps
// its info file, the only record of where it came from, however the path
// reaches it. A link that leads into the Trash is an entry of its own and moves.
TEST(Trash, WhatTheTrashHoldsIsNeverMovedIntoItAgain)
{
    TempTree tree;
    TrashProfile profile(tree);
    ASSERT_EQ(moveToTrash(tree.file(QStringLiteral("work/old.iso"), 10)).outcome, TrashOutcome::moved);
    tree.file(QStringLiteral("work/project/src/main.c"), 10);
    ASSERT_EQ(moveToTrash(tree.path(QStringLiteral("work/project"))).outcome, TrashOutcome::moved);
    const QString trash = TrashProfile::trash();
    link(TrashProfile::files(), tree.path(QStringLiteral("home/me/shelf")));
    link(tree.path(QStringLiteral("home/me/.local/share")), tree.path(QStringLiteral("home/me/share")));

    const QString refused[] = {
        TrashProfile::files(QStringLiteral("old.iso")),
        TrashProfile::files(QStringLiteral("project/src")),
        TrashProfile::files(QStringLiteral("project/src/main.c")),
        TrashProfile::info(QStringLiteral("old.iso")),
        TrashProfile::files(),
        trash + "/info",
        trash,
        tree.path(QStringLiteral("home/me/shelf/old.iso")),
        tree.path(QStringLiteral("home/me/share/Trash/files/old.iso")),
        tree.path(QStringLiteral("home/me/share/Trash/info/old.iso.trashinfo")),
        tree.path(QStringLiteral("home/me/share/Trash")),
    };
    for (const QString& path : refused) {
        EXPECT_EQ(moveToTrash(path).outcome, TrashOutcome::inTrash) << path.toStdString();
        EXPECT_TRUE(exists(path)) << path.toStdString();
    }
    const auto names = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    EXPECT_EQ(names(TrashProfile::files()), (QStringList{"old.iso", "project"}));
    EXPECT_EQ(names(trash + "/info"), (QStringList{"old.iso.trashinfo", "project.trashinfo"}));

    // Near misses: the link itself, and a folder whose name only begins like the Trash's.
    EXPECT_EQ(moveToTrash(tree.path(QStringLiteral("home/me/shelf"))).outcome, TrashOutcome::moved);
    EXPECT_TRUE(exists(TrashProfile::files(QStringLiteral("old.iso"))));
    const QString lookalike = tree.file(QStringLiteral("home/me/.local/share/Trash-old/x"), 10);
    EXPECT_EQ(moveToTrash(lookalike).outcome, TrashOutcome::moved);
}

TEST(Trash, MoveReportsWhatItCouldNotDo)
{
    TempTree tree;
    TrashProfile profile(tree);
    EXPECT_EQ(moveToTrash(tree.path(QStringLiteral("nothing-here"))).outcome, TrashOutcome::missing);
    EXPECT_EQ(moveToTrash(QStringLiteral("relative/path")).outcome, TrashOutcome::failed);
    EXPECT_EQ(moveToTrash(tree.path(QStringLiteral("home"))).outcome, TrashOutcome::failed)
        << "a folder that holds the Trash cannot go into it";
    EXPECT_TRUE(exists(tree.path(QStringLiteral("home"))));

    // Another file system: refused, never copied, nothing left in the Trash.
    struct stat shm {}, here {};
    if (::stat("/dev/shm", &shm) == 0 && ::stat(QFile::encodeName(tree.root()).constData(), &here) == 0
        && shm.st_dev != here.st_dev) {
        QByteArray tmpl("/dev/shm/nookly-test-XXXXXX");
        const int fd = ::mkstemp(tmpl.data());
        ASSERT_GE(fd, 0);
        ::close(fd);
        const TrashMove move = moveToTrash(tmpl);
        EXPECT_EQ(move.outcome, TrashOutcome::crossDevice);
        EXPECT_TRUE(exists(QFile::decodeName(tmpl)));
        EXPECT_TRUE(QDir(TrashProfile::trash() + "/info").isEmpty());
        ::unlink(tmpl.constData());
    }
}

} // namespace nookly
