#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(Platform, LinuxProfileNeverStripsRoot)
{
    const Platform p = Platform::linuxProfile();
    EXPECT_TRUE(p.strip.isEmpty());
    EXPECT_EQ(p.accounts, "/home");
    EXPECT_TRUE(p.dataVolume.startsWith('/'));
    EXPECT_TRUE(p.notAccounts.contains("lost+found"));
    EXPECT_TRUE(p.userTrash.endsWith("/Trash"));
    EXPECT_FALSE(p.home.endsWith('/') && p.home.size() > 1);
}

TEST(Platform, MacProfileKeepsTheDesignsPaths)
{
    const Platform p = Platform::macProfile("/Users/me/");
    EXPECT_EQ(p.home, "/Users/me");
    EXPECT_EQ(p.strip, "/System/Volumes/Data");
    EXPECT_EQ(p.userTrash, "/Users/me/.Trash");
    EXPECT_EQ(Platform::rx("/Users"), "\\/Users");
}

} // namespace nookly
