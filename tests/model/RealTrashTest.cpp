#include "FakeServices.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"
#include "support/TempTree.h"

#include "core/ProfileScope.h"
#include "core/TestMount.h"
#include "core/TrashTestSupport.h"
#include "core/items/ContainsVault.h"
#include "core/items/Safety.h"
#include "core/system/DiskInfo.h"
#include "core/system/Paths.h"
#include "core/trash/Trash.h"
#include "core/admin/RootTrashMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

using nookly::AppModel;
using nookly::Node;

namespace {

// Fake time and threads, but the real Trash of a temporary home.
struct RealTrash : FakeServices {
    double trashGB() override { return nookly::trashGB(); }
    bool moveToTrash(const QString& path) override { return nookly::moveToTrash(path).outcome == TrashOutcome::moved; }
    bool containsVault(const QString& path, const std::atomic<bool>& stop) override
    {
        return nookly::containsVault(path, &stop);
    }
};

struct TrashHome : ::testing::Test {
    TempTree tree;
    Platform saved = Platform::current();
    QTemporaryDir dir;
    RealTrash services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<AppModel> model;
    QString home;

    TrashHome()
    {
        Platform p = Platform::linuxProfile();
        home = p.home = tree.dir(QStringLiteral("home/me"));
        p.accounts = tree.dir(QStringLiteral("home"));
        p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
        Platform::setCurrent(p);
        model = std::make_unique<AppModel>(services, prefs);
    }
    ~TrashHome() override { Platform::setCurrent(saved); }

    // A scan of the home folder listing the given entries with their real sizes.
    void scanOf(const QStringList& entries)
    {
        RawScan scan;
        scan.root = home;
        qint64 total = 0;
        for (const QString& e : entries) {
            const qint64 bytes = TempTree::allocated(e);
            scan.sizes.insert(e, bytes);
            total += bytes;
        }
        scan.sizes.insert(home, total);
        scan.total = total;
        model->raw.set(scan);
    }
};

// The real Trash emptied too, on a disk whose free space grows by what leaves
// the Trash: the real disk, shared with whatever else runs, would not tell.
struct EmptiedRealTrash : RealTrash {
    EmptiedTrash emptyTrash(const std::atomic<bool>& stop) override { return nookly::emptyTrash(&stop); }
    DiskInfo readDisk() override
    {
        DiskInfo d = RealTrash::readDisk();
        d.free -= nookly::trashGB();
        return d;
    }
};

// The real Trash emptied, its figures kept, on a disk that gains what the
// emptying removed: measuring the Trash before could not tell, since folders
// that forbid listing hide what they hold.
struct FiguredRealTrash : RealTrash {
    std::optional<EmptiedTrash> emptied;
    EmptiedTrash emptyTrash(const std::atomic<bool>& stop) override
    {
        emptied = nookly::emptyTrash(&stop);
        return *emptied;
    }
    DiskInfo readDisk() override
    {
        DiskInfo d = RealTrash::readDisk();
        if (emptied)
            d.free += emptied->beforeGB - emptied->leftGB;
        return d;
    }
};

qint64 gbToBytes(double gb)
{
    return qint64(std::llround(gb * GiB));
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_F(TrashHome, OwnFilesGoIntoTheFreedesktopTrash)
{
    const QString big = tree.file(QStringLiteral("home/me/Projects/big file.bin"), 3 << 20);
    const QString kept = tree.file(QStringLiteral("home/me/Projects/keeper/Vault/secret"), 1 << 20);
    const QString keeper = tree.path(QStringLiteral("home/me/Projects/keeper"));
    scanOf({big});
    model->raw.modify([&](std::optional<RawScan>& s) { s->sizes.insert(keeper, 1 << 20); });

    const Node bigNode(QStringLiteral("f:") + big, QStringLiteral("big file.bin"), double(TempTree::allocated(big)) / GiB,
                       Kind::code, big);
    const Node keeperNode(QStringLiteral("f:") + keeper, QStringLiteral("keeper"), 0.001, Kind::code, keeper);
    ASSERT_EQ(AppModel::deleteBlock(bigNode), std::nullopt);
    model->moveToTrash({bigNode, keeperNode});
    ASSERT_EQ(services.runBackground(), 1);

    EXPECT_FALSE(QFile::exists(big));
    EXPECT_TRUE(QFile::exists(kept)) << "a folder holding a Vault stays";
    const QString files = home + QStringLiteral("/.local/share/Trash/files/big file.bin");
    const QString info = home + QStringLiteral("/.local/share/Trash/info/big file.bin.trashinfo");
    EXPECT_TRUE(QFile::exists(files));
    const QString record = readAll(info);
    EXPECT_TRUE(record.startsWith(QStringLiteral("[Trash Info]\nPath=")));
    EXPECT_TRUE(record.contains(QStringLiteral("/Projects/big%20file.bin\n"))) << record.toStdString();
    EXPECT_TRUE(record.contains(QStringLiteral("DeletionDate=")));

    EXPECT_FALSE(model->raw.peek()->sizes.contains(big));
    EXPECT_EQ(model->raw.peek()->total, 0);
    EXPECT_DOUBLE_EQ(model->trash.peek(), double(TempTree::allocated(files)) / GiB);
    EXPECT_EQ(model->toast.peek(), QStringLiteral("Moved to Trash · 3 MB · 1 stayed"));
}

// What already lies in the Trash stays there when it is opened on the map and
// moved, as a folder's node or as the list's item: the entry keeps its info
// file, nothing is freed, and the move counts as one that stayed.
TEST_F(TrashHome, WhatTheTrashHoldsStaysInIt)
{
    ASSERT_EQ(nookly::moveToTrash(tree.file(QStringLiteral("home/me/Downloads/old.iso"), 2 << 20)).outcome,
              TrashOutcome::moved);
    const QString trashed = home + QStringLiteral("/.local/share/Trash/files/old.iso");
    const QString record = home + QStringLiteral("/.local/share/Trash/info/old.iso.trashinfo");
    const QString recorded = readAll(record);
    const QString fresh = tree.file(QStringLiteral("home/me/Projects/fresh.bin"), 1 << 20);
    scanOf({trashed, fresh});
    const auto gb = [](const QString& path) { return double(TempTree::allocated(path)) / GiB; };
    const auto listed = [&](const QString& folder) {
        return QDir(home + QStringLiteral("/.local/share/Trash/") + folder)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    const auto unchanged = [&] {
        EXPECT_EQ(listed(QStringLiteral("files")), QStringList{QStringLiteral("old.iso")});
        EXPECT_EQ(listed(QStringLiteral("info")), QStringList{QStringLiteral("old.iso.trashinfo")});
        EXPECT_EQ(readAll(record), recorded);
        EXPECT_TRUE(model->raw.peek()->sizes.contains(trashed)) << "nothing was freed";
    };

    const Node folderNode(QStringLiteral("f:") + trashed, QStringLiteral("old.iso"), gb(trashed), Kind::cache, trashed);
    ASSERT_EQ(AppModel::deleteBlock(folderNode), std::nullopt) << "offered like anything else in the home";
    model->moveToTrash({folderNode});
    services.runBackground();
    EXPECT_EQ(model->toast.peek(), QStringLiteral("The system wouldn't move it."));
    unchanged();

    Item item;
    item.id = item.path = trashed;
    item.user = userName();
    item.kind = Kind::cache;
    item.name = QStringLiteral("Trash: old.iso");
    item.gb = gb(trashed);
    item.advice = Advice::safe;
    item.removable = safeToRemove(trashed);
    ASSERT_TRUE(item.removable) << "the list offers it, to be emptied with the Trash";
    const Node freshNode(QStringLiteral("f:") + fresh, QStringLiteral("fresh.bin"), gb(fresh), Kind::code, fresh);
    model->removeAll({item});
    services.runBackground();
    EXPECT_EQ(model->toast.peek(), QStringLiteral("The system wouldn't move it."));
    unchanged();

    model->moveToTrash({folderNode, freshNode});
    services.runBackground();
    EXPECT_EQ(model->toast.peek(), QStringLiteral("Moved to Trash · 1 MB · 1 stayed"));
    EXPECT_EQ(listed(QStringLiteral("files")), (QStringList{"fresh.bin", "old.iso"}));
    EXPECT_EQ(readAll(record), recorded);
}

// A path holding a NUL names nothing: every system call would stop at the NUL
// and act on the folder before it, here the protected ~/.var. Moving it, on the
// user's own side or another account's, and showing it in its folder touch
// nothing, and no info file appears.
TEST_F(TrashHome, APathHoldingANulMovesNothing)
{
    const QString kept = tree.file(QStringLiteral("home/me/.var/app/org.example/data"), 1 << 20);
    const QString theirs = tree.file(QStringLiteral("home/bob/.var/app/org.example/data"), 1 << 20);
    const auto cut = [](const QString& folder) { return folder + QChar(u'\0') + QStringLiteral("x"); };
    const QString mine = cut(home + QStringLiteral("/.var"));
    const QString bobs = cut(tree.path(QStringLiteral("home/bob/.var")));
    int prompts = 0;
    services.onTrashAsAdmin = [&](const QStringList& paths) {
        return trashAsAdmin(paths, [&](const QStringList&, const QByteArray&) {
            ++prompts;
            return ProcessRun{};
        });
    };

    EXPECT_EQ(nookly::moveToTrash(mine).outcome, TrashOutcome::failed);
    EXPECT_TRUE(nookly::containsVault(mine)) << "nothing that could be searched";
    for (const QString& path : {mine, bobs}) {
        const Node node(QStringLiteral("f:") + path, QStringLiteral(".var"), 0.001, Kind::appdata, path);
        model->moveToTrash({node});
        services.runBackground();
        EXPECT_EQ(model->toast.peek(), QStringLiteral("The system wouldn't move it."));
        model->reveal(path);
    }
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(services.revealed.isEmpty());
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(theirs));
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/.local/share/Trash/files")));
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/.local/share/Trash/info")));
}

// A half of the Trash that is a link, here to the user's music, is never
// followed: the move says so, and the item stays where it was.
TEST_F(TrashHome, AHalfOfTheTrashThatIsALinkMovesNothing)
{
    const QString big = tree.file(QStringLiteral("home/me/docs/big.iso"), 1 << 20);
    const QString music = tree.dir(QStringLiteral("home/me/Music"));
    const QString trash = tree.dir(QStringLiteral("home/me/.local/share/Trash"));
    scanOf({big});
    const Node node(QStringLiteral("f:") + big, QStringLiteral("big.iso"), 0.001, Kind::media, big);
    for (const char* half : {"files", "info"}) {
        const QByteArray link = QFile::encodeName(trash + u'/' + QLatin1String(half));
        ASSERT_EQ(::symlink(QFile::encodeName(music).constData(), link.constData()), 0);
        model->moveToTrash({node});
        services.runBackground();
        EXPECT_EQ(model->toast.peek(), QStringLiteral("The system wouldn't move it.")) << half;
        EXPECT_TRUE(QFile::exists(big)) << half;
        EXPECT_TRUE(model->raw.peek()->sizes.contains(big)) << half;
        EXPECT_TRUE(QDir(music).isEmpty()) << half;
        ASSERT_EQ(::unlink(link.constData()), 0);
    }
}

TEST_F(TrashHome, OtherAccountsThroughOneAdministratorRun)
{
    const QString a = tree.file(QStringLiteral("home/bob/a.iso"), 1 << 20);
    const QString b = tree.file(QStringLiteral("home/bob/b.iso"), 1 << 20);
    scanOf({a, b});
    int runs = 0;
    QByteArray handed;
    int exitCode = 0;
    // The privileged half is not run here: the starter reports the first path moved.
    const PrivilegedStarter starter = [&](const QStringList& args, const QByteArray& input) {
        ++runs;
        EXPECT_EQ(args, QStringList{QString::fromLatin1(adminTrashSwitch)});
        handed = input;
        return ProcessRun{true, exitCode, exitCode == 0 ? QFile::encodeName(a) + '\0' : QByteArray(), {}};
    };
    services.onTrashAsAdmin = [&](const QStringList& paths) { return trashAsAdmin(paths, starter); };
    const Node na(QStringLiteral("f:") + a, QStringLiteral("a.iso"), 0.001, Kind::media, a);
    const Node nb(QStringLiteral("f:") + b, QStringLiteral("b.iso"), 0.001, Kind::media, b);

    model->moveToTrash({na, nb});
    services.runBackground();
    EXPECT_EQ(runs, 1) << "one password prompt for every path";
    const QByteArray bobHome = QFile::encodeName(tree.path(QStringLiteral("home/bob")));
    EXPECT_EQ(handed, bobHome + '\0' + QFile::encodeName(a) + '\0' + bobHome + '\0' + QFile::encodeName(b) + '\0');
    EXPECT_EQ(model->toast.peek(), QStringLiteral("Moved to bob's Trash · 1 MB · 1 stayed"));
    EXPECT_FALSE(model->raw.peek()->sizes.contains(a));
    EXPECT_TRUE(model->raw.peek()->sizes.contains(b));

    exitCode = 126;
    model->moveToTrash({nb});
    services.runBackground();
    EXPECT_EQ(model->toast.peek(), QStringLiteral("Nothing moved: the password was cancelled."));
}

// As a normal user would: a Go module cache (its folders and files read-only,
// as Go leaves them) and a disk image moved to the Trash through the model,
// then Empty Trash. The cache goes with everything in it; another account's
// folder that lies in the Trash stays, and the toast counts it; an info file
// whose entry was gone before goes too. Run as an unprivileged account, since
// root may remove anything.
TEST(RealTrashAsUser, EmptyingRemovesReadOnlyFoldersAndCountsWhatStayed)
{
    const QString trash = QStringLiteral("home/me/.local/share/Trash/");
    const QStringList readOnly = {QStringLiteral("home/me/go/pkg/mod/example.com"),
                                  QStringLiteral("home/me/go/pkg/mod/example.com/m@v1.2.3"),
                                  QStringLiteral("home/me/go/pkg/mod/example.com/m@v1.2.3/sub")};
    if (!inUnprivilegedChild()) {
        TempTree tree;
        tree.file(QStringLiteral("home/me/go/pkg/mod/example.com/m@v1.2.3/go.mod"), 100);
        tree.file(QStringLiteral("home/me/go/pkg/mod/example.com/m@v1.2.3/sub/x.go"), 100);
        tree.file(QStringLiteral("home/me/go/pkg/mod/cache/download/example.com/m/@v/v1.2.3.zip"), 100);
        tree.file(QStringLiteral("home/me/disk.img"), 3 << 20);
        tree.file(trash + QStringLiteral("info/ghost.trashinfo"), 10);
        const bool root = ::geteuid() == 0;
        if (root) {
            tree.file(trash + QStringLiteral("files/shared/f"), 100);
            tree.file(trash + QStringLiteral("info/shared.trashinfo"), 10);
            ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"),
                               {QStringLiteral("-R"), QStringLiteral("65534:65534"), tree.path(QStringLiteral("home"))})
                          .exitCode,
                      0);
            ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"),
                               {QStringLiteral("-R"), QStringLiteral("0:0"), tree.path(trash + QStringLiteral("files/shared"))})
                          .exitCode,
                      0);
        }
        for (const char* file : {"home/me/go/pkg/mod/example.com/m@v1.2.3/go.mod",
                                 "home/me/go/pkg/mod/example.com/m@v1.2.3/sub/x.go"})
            ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QString::fromLatin1(file))).constData(), 0444), 0);
        for (const QString& folder : readOnly)
            ASSERT_EQ(::chmod(QFile::encodeName(tree.path(folder)).constData(), 0555), 0);

        EXPECT_TRUE(runCurrentTestUnprivileged(tree.root()));
        EXPECT_FALSE(exists(tree.path(trash + QStringLiteral("files/go"))));
        EXPECT_FALSE(exists(tree.path(trash + QStringLiteral("info/ghost.trashinfo"))));
        EXPECT_EQ(exists(tree.path(trash + QStringLiteral("files/shared/f"))), root);
        return;
    }

    const QString top = childTree();
    const Platform p = childHomeProfile(top);
    ProfileScope profile(p);
    const QString files = p.userTrash + QStringLiteral("/files/");
    const QString info = p.userTrash + QStringLiteral("/info/");
    const bool shared = exists(files + QStringLiteral("shared"));
    {
        QTemporaryDir dir;
        EmptiedRealTrash services;
        Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
        AppModel model(services, prefs);
        const QString cache = p.home + QStringLiteral("/go");
        const QString image = p.home + QStringLiteral("/disk.img");
        const Node cacheNode(QStringLiteral("f:") + cache, QStringLiteral("go"), 0.0001, Kind::code, cache);
        const Node imageNode(QStringLiteral("f:") + image, QStringLiteral("disk.img"), 0.003, Kind::code, image);
        model.moveToTrash({cacheNode, imageNode});
        services.runBackground();
        ASSERT_TRUE(exists(files + QStringLiteral("go/pkg/mod/example.com/m@v1.2.3/sub/x.go")));
        ASSERT_TRUE(exists(files + QStringLiteral("disk.img")));

        model.emptyTheTrash();
        services.runBackground();
        EXPECT_EQ(model.toast.peek(), shared ? QStringLiteral("Trash emptied · 3 MB freed · 1 stayed")
                                             : QStringLiteral("Trash emptied · 3 MB freed"));
        for (const char* gone : {"go", "disk.img"}) {
            EXPECT_FALSE(exists(files + QString::fromLatin1(gone))) << gone;
            EXPECT_FALSE(exists(info + QString::fromLatin1(gone) + QStringLiteral(".trashinfo"))) << gone;
        }
        EXPECT_FALSE(exists(info + QStringLiteral("ghost.trashinfo")));
        EXPECT_EQ(exists(info + QStringLiteral("shared.trashinfo")), shared);
        EXPECT_DOUBLE_EQ(model.trash.peek(),
                         shared ? double(TempTree::allocated(files + QStringLiteral("shared/f"))) / GiB : 0.0);
    }
}

// A trashed folder holding the user's own folders that forbid listing them,
// entering them, or both (writing too, or not), each with a file and a
// subfolder as locked, and an entry of the Trash that forbids everything:
// emptying opens each of them just before it goes in, and removes everything,
// so nothing stays and the figures count it all as removed. Another account's
// folders stay untouched, their modes unchanged, and what of them could be
// counted is what is left. Run as an unprivileged account, since root may
// enter anything.
TEST(RealTrashAsUser, EmptyingOpensTheUsersOwnLockedFoldersAndNoOneElses)
{
    const QString files = QStringLiteral("home/me/.local/share/Trash/files/");
    const QString info = QStringLiteral("home/me/.local/share/Trash/info/");
    struct Locked {
        const char* name;
        mode_t mode;
    };
    const Locked locked[] = {
        {"closed", 0000}, {"enter", 0100}, {"enter-write", 0300}, // no listing
        {"list", 0400}, {"list-write", 0600},                     // no entering
        {"read-only", 0500},                                      // no writing only
    };
    struct Foreign {
        const char* name;
        mode_t mode;
    };
    const Foreign foreign[] = {{"theirs", 0000}, {"shared", 0755}, {"shared/sub", 0000}};
    if (!inUnprivilegedChild()) {
        TempTree tree;
        const auto inFiles = [&](const char* name) {
            return QFile::encodeName(tree.path(files + QString::fromLatin1(name)));
        };
        qint64 own = 0;
        for (const Locked& l : locked) {
            const QString folder = files + QStringLiteral("trashed/") + QString::fromLatin1(l.name);
            own += TempTree::allocated(tree.file(folder + QStringLiteral("/f"), 100));
            own += TempTree::allocated(tree.file(folder + QStringLiteral("/sub/g"), 100));
        }
        own += TempTree::allocated(tree.file(files + QStringLiteral("trashed/closed/sub/image"), 3 << 20));
        own += TempTree::allocated(tree.file(files + QStringLiteral("shut/f"), 100));
        for (const char* entry : {"trashed", "shut"})
            tree.file(info + QString::fromLatin1(entry) + QStringLiteral(".trashinfo"), 10);
        const bool root = ::geteuid() == 0;
        qint64 left = 0;
        if (root) {
            tree.file(files + QStringLiteral("theirs/f"), 100); // inside a folder no one else may list: never counted
            left = TempTree::allocated(tree.file(files + QStringLiteral("shared/f"), 100));
            tree.file(files + QStringLiteral("shared/sub/g"), 100);
            for (const char* entry : {"theirs", "shared"})
                tree.file(info + QString::fromLatin1(entry) + QStringLiteral(".trashinfo"), 10);
            ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"),
                               {QStringLiteral("-R"), QStringLiteral("65534:65534"), tree.path(QStringLiteral("home"))})
                          .exitCode,
                      0);
            ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"),
                               {QStringLiteral("-R"), QStringLiteral("0:0"), QFile::decodeName(inFiles("theirs")),
                                QFile::decodeName(inFiles("shared"))})
                          .exitCode,
                      0);
            for (const Foreign& f : foreign)
                ASSERT_EQ(::chmod(inFiles(f.name).constData(), f.mode), 0);
        }
        // The deepest first: a folder closed already could not be reached into.
        for (const Locked& l : locked) {
            const QString folder = tree.path(files + QStringLiteral("trashed/") + QString::fromLatin1(l.name));
            for (const QString& path : {folder + QStringLiteral("/sub"), folder})
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), l.mode), 0) << path.toStdString();
        }
        ASSERT_EQ(::chmod(inFiles("shut").constData(), 0), 0);
        QFile figures(tree.path(QStringLiteral("figures")));
        ASSERT_TRUE(figures.open(QIODevice::WriteOnly));
        figures.write(QByteArray::number(own) + ' ' + QByteArray::number(left));
        figures.close();

        EXPECT_TRUE(runCurrentTestUnprivileged(tree.root()));
        for (const char* entry : {"trashed", "shut"}) {
            EXPECT_FALSE(exists(QFile::decodeName(inFiles(entry)))) << entry;
            EXPECT_FALSE(exists(tree.path(info + QString::fromLatin1(entry) + QStringLiteral(".trashinfo")))) << entry;
        }
        if (root) {
            struct stat st {};
            for (const Foreign& f : foreign) {
                ASSERT_EQ(::lstat(inFiles(f.name).constData(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, f.mode) << f.name;
            }
            for (const char* stays : {"theirs/f", "shared/f", "shared/sub/g"})
                EXPECT_TRUE(exists(QFile::decodeName(inFiles(stays)))) << stays;
            for (const char* entry : {"theirs", "shared"}) {
                const QString record = info + QString::fromLatin1(entry) + QStringLiteral(".trashinfo");
                EXPECT_TRUE(exists(tree.path(record))) << entry;
            }
        }
        // Whatever stayed locked goes with the tree.
        runToEnd(QStringLiteral("/bin/chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), tree.path(files)});
        return;
    }

    const QString top = childTree();
    QFile figures(top + QStringLiteral("/figures"));
    ASSERT_TRUE(figures.open(QIODevice::ReadOnly));
    const QList<QByteArray> numbers = figures.readAll().split(' ');
    ASSERT_EQ(numbers.size(), 2);
    const qint64 own = numbers[0].toLongLong();
    const qint64 left = numbers[1].toLongLong();
    const Platform p = childHomeProfile(top);
    ProfileScope profile(p);
    const bool shared = exists(p.userTrash + QStringLiteral("/files/shared"));
    {
        QTemporaryDir dir;
        FiguredRealTrash services;
        Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
        AppModel model(services, prefs);
        model.emptyTheTrash();
        services.runBackground();
        ASSERT_TRUE(services.emptied);
        EXPECT_EQ(gbToBytes(services.emptied->beforeGB), own + left);
        EXPECT_EQ(gbToBytes(services.emptied->leftGB), left);
        EXPECT_EQ(services.emptied->stayed, shared ? 2 : 0) << "theirs and shared";
        EXPECT_EQ(model.toast.peek(), shared ? QStringLiteral("Trash emptied · 3 MB freed · 2 stayed")
                                             : QStringLiteral("Trash emptied · 3 MB freed"));
        EXPECT_EQ(gbToBytes(model.trash.peek()), left) << "the Trash's size agrees with what is left";
    }
}

// A home on a file system of its own (a per-user dataset, an encrypted home):
// emptying its Trash frees space there, while the data volume, here a fake
// that nothing changes, stays as it was. The toast tells what the Trash's own
// disk gained.
TEST(RealTrashOnItsOwnDisk, TheToastTellsWhatTheTrashsDiskGained)
{
    TempTree tree;
    TrashProfile profile(tree);
    TestMount mount(tree.dir(QStringLiteral("home/me/.local/share/Trash")));
    NOOKLY_REQUIRE_MOUNT(mount);
    for (const char* name : {"a", "b", "c"}) {
        tree.file(QStringLiteral("home/me/.local/share/Trash/files/") + QLatin1String(name), 1 << 20);
        tree.file(QStringLiteral("home/me/.local/share/Trash/info/") + QLatin1String(name) + ".trashinfo", 10);
    }
    struct TrashOnItsOwnDisk : RealTrash {
        EmptiedTrash emptyTrash(const std::atomic<bool>& stop) override { return nookly::emptyTrash(&stop); }
        double trashDiskFree() override { return nookly::trashDiskFree(); }
    } services;
    QTemporaryDir dir;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    AppModel model(services, prefs);
    const DiskInfo dataVolume = model.disk.peek();

    model.emptyTheTrash();
    services.runBackground();
    EXPECT_EQ(model.toast.peek(), QStringLiteral("Trash emptied · 3 MB freed"));
    EXPECT_EQ(model.disk.peek(), dataVolume);
    EXPECT_EQ(model.trash.peek(), 0.0);
}

} // namespace nookly
