#include "core/items/ContainsVault.h"
#include "support/TempTree.h"
#include "core/TestMount.h"
#include "core/Unprivileged.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

TEST(ContainsVault, FindsAVaultAnywhereBelowApplicationsIncluded)
{
    TempTree t;
    t.file("plain.txt", 10);
    t.file("deep/a/b/VAULT", 1);
    t.file("apps/Tool.app/Contents/Vault/secret", 1);
    t.file("apps/readme", 1);
    t.dir("named/vault");
    t.dir("mine/MyVault");
    t.file("mine/Vault.txt");
    t.file("upper/Tool.APP/Vault", 1);
    t.file("files/vault", 1);

    EXPECT_FALSE(containsVault(t.path("plain.txt")));
    EXPECT_FALSE(containsVault(t.path("missing")));
    EXPECT_TRUE(containsVault(t.path("deep")));
    EXPECT_TRUE(containsVault(t.root()));
    EXPECT_TRUE(containsVault(t.path("apps"))); // a bundle is a folder like any other
    EXPECT_TRUE(containsVault(t.path("apps/Tool.app")));
    EXPECT_TRUE(containsVault(t.path("upper")));
    EXPECT_TRUE(containsVault(t.path("named/vault"))); // the folder itself
    EXPECT_TRUE(containsVault(t.path("files/vault"))); // a file so named too
    EXPECT_FALSE(containsVault(t.path("mine")));
}

// A search stopped before it could look everywhere (the program quits) may
// have missed a Vault: its answer is yes, so nothing is moved on it.
TEST(ContainsVault, AStoppedSearchAnswersYes)
{
    TempTree t;
    t.file("mine/deep/notes.txt", 1);
    t.file("mine/other/a", 1);
    std::atomic<bool> stop = false;
    EXPECT_FALSE(containsVault(t.path("mine"), &stop));
    stop = true;
    EXPECT_TRUE(containsVault(t.path("mine"), &stop));
    EXPECT_TRUE(containsVault(t.path("mine/deep"), &stop));
}

TEST(ContainsVault, NeverFollowsALink)
{
    TempTree t;
    t.file("elsewhere/Vault/x", 1);
    t.dir("folder");
    ASSERT_TRUE(QFile::link(t.path("elsewhere"), t.path("folder/link")));
    ASSERT_TRUE(QFile::link(t.path("elsewhere"), t.path("link")));
    EXPECT_FALSE(containsVault(t.path("folder")));
    EXPECT_FALSE(containsVault(t.path("link")));
    EXPECT_TRUE(containsVault(t.path("elsewhere")));
}

TEST(ContainsVault, ARelativeFolderIsNeverReadAsAnOption)
{
    TempTree t;
    t.file("-quit/Vault", 1);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(t.root()));
    const bool found = containsVault(QStringLiteral("-quit"));
    QDir::setCurrent(before);
    EXPECT_TRUE(found);
}

// A folder the walk cannot list at all may hold a Vault, so it is kept; a
// Vault behind a subfolder the caller may not read is not seen.
TEST(ContainsVault, AnUnreadableFolderIsKeptButAVaultBehindOneIsNotSeen)
{
    if (inUnprivilegedChild()) {
        const QString tree = childTree();
        EXPECT_TRUE(containsVault(tree + "/shut"));
        EXPECT_FALSE(containsVault(tree + "/top"));
        EXPECT_TRUE(containsVault(tree + "/open"));
        EXPECT_FALSE(containsVault(tree + "/plain"));
        // A file that is no folder needs no walk at all.
        EXPECT_FALSE(containsVault(tree + "/plain/f"));
        return;
    }
    TempTree t;
    t.file("shut/f", 1);
    t.file("top/locked/Vault/x", 1);
    t.file("open/Vault", 1);
    t.file("plain/f", 1);
    ::chmod(t.path("shut").toLocal8Bit().constData(), 0700);
    ::chmod(t.path("top").toLocal8Bit().constData(), 0755);
    ::chmod(t.path("top/locked").toLocal8Bit().constData(), 0700);
    ::chmod(t.path("open").toLocal8Bit().constData(), 0755);
    ::chmod(t.path("plain").toLocal8Bit().constData(), 0755);
    ::chmod(t.path("plain/f").toLocal8Bit().constData(), 0644);
    if (::geteuid() == 0) {
        ::chown(t.path("shut").toLocal8Bit().constData(), 0, 0);
        ::chown(t.path("top/locked").toLocal8Bit().constData(), 0, 0);
    }
    EXPECT_TRUE(runCurrentTestUnprivileged(t.root()));
}

// The search stays on the folder's own mount: another volume mounted inside,
// or a bind mount of a folder of the same disk.
TEST(ContainsVault, AVaultBehindAMountInsideIsNotSeen)
{
    for (const bool bind : {false, true}) {
        SCOPED_TRACE(bind ? "bind mount" : "another volume");
        TempTree t;
        const QString mountPoint = t.dir("folder/disk");
        const QString elsewhere = t.dir("elsewhere");
        TestMount m(mountPoint, bind ? elsewhere : QString());
        NOOKLY_REQUIRE_MOUNT(m);
        ASSERT_TRUE(QDir().mkpath(mountPoint + "/Vault"));
        EXPECT_FALSE(containsVault(t.path("folder")));
        EXPECT_TRUE(containsVault(mountPoint));
    }
}

} // namespace nookly
