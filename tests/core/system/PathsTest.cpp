/*
 * Checks the path-text helpers against small tables: the last component and parent of a path,
 * whether a path lies strictly below a folder, whether a Vault component appears, and the home
 * folder and user name from the current Platform. The byte forms of these rules are checked too,
 * along with the search for dot and empty components. Each failing case streams its path into the
 * message.
 */
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(Paths, BaseAndParentFollowPathTextRules)
{
    struct Case {
        const char* path;
        const char* base;
        const char* parent;
    };
    // A trailing slash is dropped before splitting, so "/tmp/lock/" gives "lock" under "/tmp". The
    // root is its own base and parent, and a one-component relative path has an empty parent.
    const Case cases[] = {
        {"/", "/", "/"},
        {"/Users", "Users", "/"},
        {"/tmp/scratch", "scratch", "/tmp"},
        {"/tmp/lock/", "lock", "/tmp"},
        {"/tmp/", "tmp", "/"},
        {"name", "name", ""},
        {"", "", ""},
        {"a/b", "b", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lastComponent(QString::fromUtf8(c.path)), QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(parentPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.parent)) << c.path;
    }
}

TEST(Paths, StrictlyBelowTakesWholeComponentsAndNotTheFolderItself)
{
    const struct {
        const char* path;
        const char* folder;
        bool below;
    } cases[] = {
        {"/a/b/c", "/a/b", true},
        {"/a/b/c/d", "/a/b", true},
        {"/a/b", "/a/b", false},
        {"/a/bc", "/a/b", false},
        {"/a", "/a/b", false},
        {"/x/b/c", "/a/b", false},
        {"/home/zoë/Ünïcode", "/home/zoë", true},
    };
    // Matching goes by whole components: "/a/bc" shares the text "/a/b" but is not below it, and
    // the folder is not below itself.
    for (const auto& c : cases)
        EXPECT_EQ(strictlyBelow(QString::fromUtf8(c.path), QString::fromUtf8(c.folder)), c.below)
            << c.path << " in " << c.folder;
}

TEST(Paths, VaultIsAWholeComponentInAnyCase)
{
    EXPECT_TRUE(hasVault("/Users/me/vault"));
    EXPECT_TRUE(hasVault("/Users/me/VAULT/notes.md"));
    EXPECT_TRUE(hasVault("Vault"));
    EXPECT_FALSE(hasVault("/Users/me/MyVault"));
    EXPECT_FALSE(hasVault("/Users/me/Vault.txt"));
}

TEST(Paths, MeIsTheLastComponentOfHome)
{
    // EXPECT rather than ASSERT keeps the test running after a failure, so a Linux profile is
    // still made current afterwards for later tests.
    Platform::setCurrent(Platform::macProfile("/Users/ada"));
    EXPECT_EQ(homeFolder(), "/Users/ada");
    EXPECT_EQ(userName(), "ada");
    Platform::setCurrent(Platform::linuxProfile());
}

} // namespace nookly

namespace nookly {

// The byte forms follow the text forms' rules, for names that are not UTF-8.
TEST(Paths, ByteFormsFollowTheTextRules)
{
    const struct {
        std::string_view path;
        std::string_view last;
        std::string_view parent;
    } cases[] = {
        {"/a/b\xff", "b\xff", "/a"}, {"/a/b/", "b", "/a"}, {"/a", "a", "/"}, {"/", "/", "/"},
        {"a", "a", ""},              {"/a//b", "b", "/a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lastComponentBytes(c.path), c.last) << c.path;
        // The byte form also collapses a doubled slash: "/a//b" has parent "/a".
        EXPECT_EQ(parentPathBytes(c.path), c.parent) << c.path;
    }
    EXPECT_EQ(childPathBytes("/", "a"), "/a");
    EXPECT_EQ(childPathBytes("/a", "b\xff"), "/a/b\xff");
}

TEST(Paths, DotAndEmptyComponentsAreFoundAnywhere)
{
    for (std::string_view plain : {"/a", "a/b", "/a/.b/c..", "/a/b\xff", "/a/...", "/\xc3\xa5/.\xc3\xa5"}) {
        EXPECT_FALSE(hasDotOrEmptyComponentBytes(plain)) << plain;
        EXPECT_FALSE(hasDotOrEmptyComponent(QString::fromUtf8(plain))) << plain;
    }
    // An empty path, the root, and trailing or doubled slashes count as empty components. Names
    // that merely contain dots, such as ".b" or "...", do not.
    for (std::string_view dotted : {"", "/", "/a/", "a//b", "lnk/.", "lnk/./.", "lnk/sub/..", "./a", "/a/../b"}) {
        EXPECT_TRUE(hasDotOrEmptyComponentBytes(dotted)) << dotted;
        EXPECT_TRUE(hasDotOrEmptyComponent(QString::fromUtf8(dotted))) << dotted;
    }
}

} // namespace nookly
