/*
 * Checks trimScan, which removes a path and everything below it from a RawScan's byte map. It
 * subtracts what it removed from each listed ancestor and from the total, and updates a
 * ChildrenIndex built beforehand. The return value is the path's own entry, or the given gigabytes
 * in bytes when the path has none. The stale flag is set when entries had to be found by searching
 * the map rather than through the index.
 */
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
    ChildrenIndex index = ChildrenIndex::build(s);
    bool stale = false;
    EXPECT_EQ(trimScan(s, index, QStringLiteral("/home/me/a/b"), 99, stale), 400) << "its own entry, not the node's size";
    EXPECT_FALSE(s.sizes.contains(QStringLiteral("/home/me/a/b")));
    EXPECT_FALSE(s.sizes.contains(QStringLiteral("/home/me/a/b/c/deep")));
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/a/bc")), 150) << "a sibling that merely begins alike stays";
    // Each listed ancestor loses the 400 bytes removed: /home/me/a goes from 600 to 200, and
    // /home/me and the total go from 1000 to 600.
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/a")), 200);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me")), 600);
    EXPECT_EQ(s.total, 600);
}

TEST(ScanTrim, UnlistedPathUsesTheNodeSizeAndClampsAtZero)
{
    RawScan s = scan();
    ChildrenIndex index = ChildrenIndex::build(s);
    bool stale = false;
    // 0.5 GB is far more than the scan's small figures: everything stops at 0.
    EXPECT_EQ(trimScan(s, index, QStringLiteral("/home/me/a/b/c"), 0.5, stale), 536870912);
    // /home/me/a/b/c has no entry, so 0.5 × 1024³ = 536870912 bytes are taken from each ancestor.
    // /home/me/x is not above the path and keeps its 50.
    EXPECT_FALSE(s.sizes.contains(QStringLiteral("/home/me/a/b/c/deep"))) << "found without the index";
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/a/b")), 0);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me")), 0);
    EXPECT_EQ(s.total, 0);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me/x")), 50);
}

TEST(ScanTrim, TrimsWithTheIndexOfTheUntrimmedScan)
{
    RawScan s = scan();
    ChildrenIndex index = ChildrenIndex::build(s);
    bool stale = false;
    // The first trim leaves a at 300 and the root at 700. The second still uses the index built
    // before either trim: it removes a, a/b and a/bc and takes a's remaining 300, so only the root
    // and x are left.
    trimScan(s, index, QStringLiteral("/home/me/a/b/c/deep"), 0, stale);
    trimScan(s, index, QStringLiteral("/home/me/a"), 0, stale);
    EXPECT_EQ(s.sizes.value(QStringLiteral("/home/me")), 1000 - 300 - 300);
    EXPECT_TRUE(s.sizes.contains(QStringLiteral("/home/me/x")));
    EXPECT_EQ(s.sizes.size(), 2);
    EXPECT_EQ(s.total, 400);
}

TEST(ScanTrim, TheIndexFollowsAsARebuildWould)
{
    RawScan s = scan();
    s.sizes.insert(QStringLiteral("/home/me/a/b/c/deep/x"), 10);
    s.sizes.insert(QStringLiteral("/home/me/y/only"), 10); // y unlisted: hangs under the root
    ChildrenIndex index = ChildrenIndex::build(s);
    bool stale = false;
    // After each trim the index must equal one rebuilt from the trimmed map. Stale must stay
    // false, because every one of these paths is reached through the index.
    for (const char* path : {"/home/me/a/b/c/deep/x", "/home/me/a/bc", "/home/me/y/only", "/home/me/a/b"}) {
        trimScan(s, index, QString::fromUtf8(path), 0, stale);
        EXPECT_EQ(index, ChildrenIndex::build(s)) << path;
        EXPECT_FALSE(stale);
    }
    EXPECT_EQ(index.countIn(QStringLiteral("/home/me/a")), 1) << "a folder left without children is a leaf";
    EXPECT_EQ(index.countIn(QStringLiteral("/home/me")), 2);

    // An unlisted path with nothing below it removes nothing and sets no flag. /home/me/q/r sits
    // under the unlisted q, so trimming q finds it by searching the map and sets stale.
    trimScan(s, index, QStringLiteral("/home/me/nothing"), 0, stale);
    EXPECT_FALSE(stale) << "nothing listed below it";
    s.sizes.insert(QStringLiteral("/home/me/q/r"), 5);
    index = ChildrenIndex::build(s);
    trimScan(s, index, QStringLiteral("/home/me/q"), 0, stale);
    EXPECT_TRUE(stale) << "an unlisted folder's entries were found without the index";
}
