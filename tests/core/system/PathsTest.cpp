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
    Platform::setCurrent(Platform::macProfile("/Users/ada"));
    EXPECT_EQ(homeFolder(), "/Users/ada");
    EXPECT_EQ(userName(), "ada");
    Platform::setCurrent(Platform::linuxProfile());
}

} // namespace nookly
