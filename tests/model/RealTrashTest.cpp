#include "FakeServices.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"
#include "support/TempTree.h"

#include "core/TrashTestSupport.h"
#include "core/items/ContainsVault.h"
#include "core/items/Safety.h"
#include "core/system/Paths.h"
#include "core/trash/Trash.h"
#include "core/admin/RootTrashMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const Platform saved = Platform::current();
    Platform p = Platform::linuxProfile();
    p.home = top + QStringLiteral("/home/me");
    p.accounts = top + QStringLiteral("/home");
    p.userTrash = p.home + QStringLiteral("/.local/share/Trash");
    Platform::setCurrent(p);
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
    Platform::setCurrent(saved);
}

} // namespace nookly
