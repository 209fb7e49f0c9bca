#include "results/cleanup/Risk.h"

#include <gtest/gtest.h>

namespace nookly {

TEST(Risk, RatesByBackupKindFolderAndAccount)
{
    const struct {
        const char* path;
        Kind kind;
        const char* user;
        int risk;
    } cases[] = {
        // A phone backup anywhere, in any letter case, with or without slashes around it.
        {"/home/me/Library/Application Support/MobileSync/Backup/abc", Kind::code, "me", 3},
        {"/home/me/xmobilesync/backupx", Kind::cache, "me", 3},
        {"/home/other/MOBILESYNC/BACKUP", Kind::sims, "other", 3},
        // Media, even the user's own in a cache folder: the kind comes before the account.
        {"/home/me/.cache/thumbnails", Kind::media, "me", 3},
        // The four folders only as whole components with something below them.
        {"/home/me/Documents/old.cache", Kind::cache, "me", 3},
        {"/home/me/desktop/x", Kind::apps, "me", 3},
        {"/home/me/Pictures/a/b", Kind::code, "shared", 3},
        {"/home/me/Movies/clip", Kind::sims, "me", 3},
        {"/home/me/Documents", Kind::cache, "me", 1},
        {"/home/me/documents2/x", Kind::cache, "me", 1},
        {"/home/me/mydocuments/x", Kind::code, "me", 2},
        // Own simulator, cache and application items are low; another account's are not.
        {"/home/me/.cache/pip", Kind::cache, "me", 1},
        {"/home/me/sims/device", Kind::sims, "me", 1},
        {"/home/me/Applications/Tool", Kind::apps, "me", 1},
        {"/home/other/.cache/pip", Kind::cache, "other", 2},
        {"/home/Me/.cache/pip", Kind::cache, "Me", 2}, // the account compares exactly
        {"/opt/shared/cache", Kind::cache, "shared", 2},
        {"/home/me/src/project", Kind::code, "me", 2},
        {"/home/me/.claude", Kind::claude, "me", 2},
        {"/home/me/.local/share/app", Kind::appdata, "me", 2},
    };
    for (const auto& c : cases) {
        Item item;
        item.path = QString::fromUtf8(c.path);
        item.kind = c.kind;
        item.user = QString::fromUtf8(c.user);
        EXPECT_EQ(riskOf(item, QStringLiteral("me")), c.risk) << c.path;
    }
}

TEST(Risk, MeterOfEachLevel)
{
    EXPECT_EQ(riskLabel(0), "");
    EXPECT_EQ(riskLabel(1), "Low risk");
    EXPECT_EQ(riskLabel(2), "Some risk");
    EXPECT_EQ(riskLabel(3), "High risk");
    EXPECT_EQ(riskColor(1), 0x34B866u);
    EXPECT_EQ(riskColor(2), 0xE2A12Fu);
    EXPECT_EQ(riskColor(3), 0xE5534Bu);
    EXPECT_EQ(riskColor(0), 0xE5534Bu);
    EXPECT_DOUBLE_EQ(riskFill(1), 46.0 / 3);
    EXPECT_DOUBLE_EQ(riskFill(2), 92.0 / 3);
    EXPECT_DOUBLE_EQ(riskFill(3), 46.0);
}

} // namespace nookly
