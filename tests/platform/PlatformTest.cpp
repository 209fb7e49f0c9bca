/*
 * Checks the Linux and macOS platform profiles and how the accounts folder is derived from a home,
 * with ScopedEnv setting or clearing HOME and PKEXEC_UID for each block.
 */
#include "core/ScopedEnv.h"
#include "platform/Platform.h"

#include <QFile>

#include <gtest/gtest.h>

#include <pwd.h>

namespace nookly {

TEST(Platform, LinuxProfileNeverStripsRoot)
{
    // PKEXEC_UID is cleared so the profile follows HOME rather than an asking user's account.
    ScopedEnv home("HOME", "/home/me");
    ScopedEnv asker("PKEXEC_UID", nullptr);
    const Platform p = Platform::linuxProfile();
    EXPECT_TRUE(p.strip.isEmpty());
    EXPECT_EQ(p.home, "/home/me");
    EXPECT_EQ(p.accounts, "/home");
    EXPECT_TRUE(p.dataVolume.startsWith('/'));
    EXPECT_TRUE(p.notAccounts.contains("lost+found"));
    EXPECT_TRUE(p.userTrash.endsWith("/Trash"));
    EXPECT_TRUE(p.freedesktopPlaces);
    EXPECT_FALSE(p.fullDiskAccessGate);
}

TEST(Platform, MacProfileKeepsTheDesignsPaths)
{
    // The trailing slash of the given home is dropped, and rx escapes the slash for use in a
    // pattern.
    const Platform p = Platform::macProfile("/Users/me/");
    EXPECT_EQ(p.home, "/Users/me");
    EXPECT_EQ(p.strip, "/System/Volumes/Data");
    EXPECT_EQ(p.userTrash, "/Users/me/.Trash");
    EXPECT_EQ(p.accounts, "/Users");
    EXPECT_FALSE(p.freedesktopPlaces);
    EXPECT_EQ(Platform::rx("/Users"), "\\/Users");
}

// The accounts folder is the one that holds the user's home, wherever it is.
TEST(Platform, AccountsFolderHoldsTheHome)
{
    const struct {
        const char* home;
        const char* accounts;
    } cases[] = {
        {"/home/me", "/home"},           {"/var/home/me", "/var/home"}, {"/home/me/", "/home"},
        {"/srv/a/b/me", "/srv/a/b"},     {"//home//me", "/home"},       {"/home/./me", "/home"},
        {"/root", "/home"},              {"/", "/home"},                {"", "/home"},
        {"relative/me", "/home"},        {"/me", "/home"},
    };
    // The path is normalized and its parent taken. A home directly under the root, root's own
    // home, or an empty or relative path gives /home.
    for (const auto& c : cases)
        EXPECT_EQ(Platform::accountsFolderOf(QString::fromUtf8(c.home)), QString::fromUtf8(c.accounts)) << c.home;

    ScopedEnv asker("PKEXEC_UID", nullptr);
    // linuxProfile reading HOME and linuxProfileAt given the same path must agree.
    for (const auto& c : {std::pair{"/var/home/ada", "/var/home"}, std::pair{"/root", "/home"}}) {
        ScopedEnv home("HOME", c.first);
        EXPECT_EQ(Platform::linuxProfile().accounts, QString::fromUtf8(c.second)) << c.first;
        EXPECT_EQ(Platform::linuxProfileAt(QString::fromUtf8(c.first)).accounts, QString::fromUtf8(c.second));
    }
    const Platform elsewhere = Platform::linuxProfileAt(QStringLiteral("/data/people/ada"));
    EXPECT_EQ(elsewhere.home, "/data/people/ada");
    EXPECT_EQ(elsewhere.accounts, "/data/people");
}

// On the root side of pkexec $HOME is root's: the accounts folder comes from the
// account database's home of the user who asked.
TEST(Platform, RootSideTakesTheAskersHome)
{
    ScopedEnv home("HOME", "/root");
    // PKEXEC_UID is set to the daemon account's uid, so the accounts folder must come from that
    // account's home in the database. The second check requires that home to lie outside /home, so
    // that the first check can tell the two sources apart.
    const passwd* daemon = ::getpwnam("daemon");
    ASSERT_NE(daemon, nullptr);
    const QString daemonHome = QFile::decodeName(daemon->pw_dir);
    const QString daemonUid = QString::number(daemon->pw_uid);
    {
        ScopedEnv asker("PKEXEC_UID", daemonUid.toLatin1().constData());
        EXPECT_EQ(Platform::linuxProfile().accounts, Platform::accountsFolderOf(daemonHome));
        EXPECT_NE(Platform::accountsFolderOf(daemonHome), "/home") << "pick an account living elsewhere";
    }
    // Root asking for itself, an id without an account, or no id: the usual folder.
    for (const char* uid : {"0", "4000000000", "me", ""}) {
        // The non-numeric "me" falls back to /home as well.
        ScopedEnv asker("PKEXEC_UID", uid);
        EXPECT_EQ(Platform::linuxProfile().accounts, "/home") << uid;
    }
}

} // namespace nookly
