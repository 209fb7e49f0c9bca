#include "model/ScanTrim.h"

#include <gtest/gtest.h>

using namespace nookly;

namespace {

RawScan scan()
{
    RawScan s;
    s.root = QStringLiteral("/home/me");
    s.total = 1000;
    s.sizes = {{"/home/me", 1000},          {"/home/me/a", 600},    {"/home/me/a/b", 400},
               {"/home/me/a/b/c/deep", 300}, {"/home/me/a/bc", 150}, {"/home/me/x", 50}};
    return s;
}

} // namespace

TEST(ScanTrim, ListedFolderGoesWithEverythingBelowAndLowersItsAncestors)
{
    RawScan s = scan();
    const ChildrenIndex index = ChildrenIndex::build(s);
    EXPECT_EQ(trimScan(s, index, QStringLiteral("/home/me/a/b"), 99), 400) << "its own entry, not the node's size";
    EXPECT_FALSE(s.sizes.contains(QStringLiteral("/home/me/a/b")));
    EXPECT_FALSE(s.sizes.contains(QStringLiteral("/home/me/a/b/c/deep")));
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/a/bc")), 150) << "a sibling that merely begins alike stays";
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/a")), 200);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me")), 600);
    EXPECT_EQ(s.total, 600);
}

TEST(ScanTrim, UnlistedPathUsesTheNodeSizeAndClampsAtZero)
{
    RawScan s = scan();
    const ChildrenIndex index = ChildrenIndex::build(s);
    // 0.5 GB is far more than the scan's small figures: everything stops at 0.
    EXPECT_EQ(trimScan(s, index, QStringLiteral("/home/me/a/b/c"), 0.5), 536870912);
    EXPECT_FALSE(s.sizes.contains(QStringLiteral("/home/me/a/b/c/deep"))) << "found without the index";
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/a/b")), 0);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me")), 0);
    EXPECT_EQ(s.total, 0);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/x")), 50);
}

TEST(ScanTrim, TrimsWithTheIndexOfTheUntrimmedScan)
{
    RawScan s = scan();
    const ChildrenIndex index = ChildrenIndex::build(s);
    trimScan(s, index, QStringLiteral("/home/me/a/b/c/deep"), 0);
    trimScan(s, index, QStringLiteral("/home/me/a"), 0);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me")), 1000 - 300 - 300);
    EXPECT_TRUE(s.sizes.contains(QStringLiteral("/home/me/x")));
    EXPECT_EQ(s.sizes.size(), 2);
    EXPECT_EQ(s.total, 400);
}
