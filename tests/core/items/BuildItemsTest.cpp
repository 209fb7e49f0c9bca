/*
 * Tests buildItems, which turns a RawScan of a root and folder sizes into a list of Items. The
 * cases cover which folders are split into children and which stay whole, rest items holding what
 * no listed child covers, the floor at or under which nothing is listed, numbering and gathering
 * of repeats that share account, kind and name, advice and removability by owner, and ordering.
 * Each case lists the wanted items in output order, and matches compares them field by field,
 * printing every item on failure.
 */
#include "core/items/BuildItems.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace nookly {

namespace {

// Sizes are in bytes; an item's gb is its bytes divided by GB as a double.
constexpr qint64 GB = 1073741824;
constexpr qint64 MB = 1048576;
// Items and rest items whose size is at or under this many bytes are left out, as the cases below
// show.
constexpr qint64 floorBytes = 161061272;

// Builds with a chosen profile and puts the previous one back.
class Profile {
public:
    // Copies the current profile before replacing it, so the destructor can put it back; copying
    // is deleted so only one object restores it.
    explicit Profile(const Platform& p) : saved_(Platform::current()) { Platform::setCurrent(p); }
    ~Profile() { Platform::setCurrent(saved_); }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

private:
    Platform saved_;
};

// The root's own entry holds its total size; rest items are that total minus what is listed below,
// e.g. a 10 GB root with a 5 GB child leaves a 5 GB rest.
RawScan scanOf(const char* root, std::initializer_list<std::pair<const char*, qint64>> sizes)
{
    RawScan s;
    s.root = QString::fromUtf8(root);
    for (const auto& [path, bytes] : sizes)
        s.sizes.insert(QString::fromUtf8(path), bytes);
    return s;
}

// What one item must look like; gb is compared as the exact quotient of bytes.
struct Want {
    const char* id;
    const char* name;
    qint64 bytes;
    bool rest;
    bool removable;
};

struct Case {
    const char* what;
    RawScan scan;
    std::vector<Want> items;
};

// One line per item, used only in failure messages.
std::string show(const QList<Item>& items)
{
    std::string out;
    for (const Item& i : items)
        out += "  " + i.id.toStdString() + " | " + i.name.toStdString() + " | " + std::to_string(i.gb) + " GB"
               + (i.rest ? " rest" : "") + (i.removable ? " removable" : "") + "\n";
    return out;
}

// Whether buildItems makes exactly the items `c` wants, in its order.
testing::AssertionResult matches(const Case& c)
{
    const QList<Item> items = buildItems(c.scan);
    // The count is checked first so the index loop below stays within items.
    if (items.size() != qsizetype(c.items.size()))
        return testing::AssertionFailure() << c.what << ": " << items.size() << " items, not " << c.items.size()
                                           << "\n" << show(items);
    for (size_t i = 0; i < c.items.size(); ++i) {
        const Want& w = c.items[i];
        const Item& got = items[qsizetype(i)];
        // gb is compared exactly, with no tolerance, against bytes divided by GB.
        if (got.id != QString::fromUtf8(w.id) || got.name != QString::fromUtf8(w.name) ||
            got.gb != double(w.bytes) / GB || got.rest != w.rest || got.removable != w.removable)
            return testing::AssertionFailure() << c.what << ": item " << i << " is not " << w.id << " | " << w.name
                                               << " | " << double(w.bytes) / GB << " GB" << (w.rest ? " rest" : "")
                                               << (w.removable ? " removable" : "") << "\n" << show(items);
    }
    return testing::AssertionSuccess();
}

} // namespace

// Items come out largest first: in the "both lists" case the 15 GB "/#rest" (20 minus 5) precedes
// the 4 GB child and the 1 GB "Tools#rest". A root with no children gives only its rest item, and
// a 1 GB root is still split into its 1 GB child, its empty rest left out.
TEST(BuildItems, SplitsWalksAndLeavesRestsAsDesigned)
{
    Profile profile(Platform::macProfile(QStringLiteral("/Users/me")));
    // A folder of 3 GB - 1 bytes stays whole even with a 2 GB child; at 3 GB it is split, and a
    // child exactly at the floor stays in the rest. In "no rest" b's rest equals the floor and the
    // root's rest is 100 MB, so neither is listed. A child two levels down is named "p / r" from
    // the top folder and its own name.
    const Case cases[] = {
        {"root only: its rest item", scanOf("/Users/me", {{"/Users/me", 10 * GB}}),
         {{"/Users/me#rest", "me · other files", 10 * GB, true, false}}},
        {"the root is split whatever its size",
         scanOf("/Users/me", {{"/Users/me", 1 * GB}, {"/Users/me/a", 1 * GB}}),
         {{"/Users/me/a", "a", 1 * GB, false, true}}},
        {"a self-contained folder stays whole",
         scanOf("/Users/me", {{"/Users/me", 10 * GB},
                              {"/Users/me/web/node_modules", 5 * GB},
                              {"/Users/me/web/node_modules/big", 4 * GB}}),
         {{"/Users/me/web/node_modules", "Packages: web", 5 * GB, false, true},
          {"/Users/me#rest", "me · other files", 5 * GB, true, false}}},
        {"a folder matching both lists is split",
         scanOf("/", {{"/", 20 * GB}, {"/Library/Developer/Tools", 5 * GB}, {"/Library/Developer/Tools/a", 4 * GB}}),
         {{"/#rest", "System files · other files", 15 * GB, true, false},
          {"/Library/Developer/Tools/a", "Xcode: a", 4 * GB, false, false},
          {"/Library/Developer/Tools#rest", "Xcode: Tools · other files", 1 * GB, true, false}}},
        {"just under 3 GiB is never split",
         scanOf("/Users/me", {{"/Users/me", 3 * GB - 1}, {"/Users/me/a", 3 * GB - 1}, {"/Users/me/a/x", 2 * GB}}),
         {{"/Users/me/a", "a", 3 * GB - 1, false, true}}},
        {"3 GiB is split; the floor itself stays in the rest",
         scanOf("/Users/me", {{"/Users/me", 3 * GB},
                              {"/Users/me/b", 3 * GB},
                              {"/Users/me/b/small", floorBytes},
                              {"/Users/me/b/big", floorBytes + 1}}),
         {{"/Users/me/b#rest", "b · other files", 3 * GB - floorBytes - 1, true, false},
          {"/Users/me/b/big", "b / big", floorBytes + 1, false, true}}},
        {"no rest item at or under the floor",
         scanOf("/Users/me", {{"/Users/me", 8 * GB},
                              {"/Users/me/b", 4 * GB + floorBytes},
                              {"/Users/me/b/x", 4 * GB},
                              {"/Users/me/c", 4 * GB - floorBytes - 100 * MB}}),
         {{"/Users/me/b/x", "b / x", 4 * GB, false, true},
          {"/Users/me/c", "c", 4 * GB - floorBytes - 100 * MB, false, true}}},
        {"an unlisted middle folder: children hang from the nearest listed ancestor",
         scanOf("/Users/me", {{"/Users/me", 4 * GB}, {"/Users/me/p/q/r", 4 * GB}}),
         {{"/Users/me/p/q/r", "p / r", 4 * GB, false, true}}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(matches(c));
}

TEST(BuildItems, MergesRepeatsByAccountKindAndName)
{
    Profile profile(Platform::macProfile(QStringLiteral("/Users/me")));
    const qint64 half = GB / 2, tenth = GB / 10;
    // Repeats are numbered by size from the first, "2" and up; the half-GB third is gathered into
    // a "#more" rest item. A "|" in a folder name must not clash with repeat naming: "X|more" and
    // "Y|2" stay separate items, and the second plain "Y" is still numbered "Y 2".
    const Case cases[] = {
        {"numbered from 1 GB, gathered below",
         scanOf("/Users/me", {{"/Users/me", 8 * GB + half},
                              {"/Users/me/p1/DerivedData", 5 * GB},
                              {"/Users/me/p2/DerivedData", 3 * GB},
                              {"/Users/me/p3/DerivedData", half}}),
         {{"/Users/me/p1/DerivedData", "Xcode build leftovers", 5 * GB, false, true},
          {"/Users/me/p2/DerivedData", "Xcode build leftovers 2", 3 * GB, false, true},
          {"/Users/me/p3/DerivedData#more", "Xcode build leftovers · more", half, true, false}}},
        {"small repeats add up; the first keeps its name even under 1 GB",
         scanOf("/Users/me", {{"/Users/me", 5 * tenth + 4 * tenth + 3 * tenth},
                              {"/Users/me/a/DerivedData", 5 * tenth},
                              {"/Users/me/b/DerivedData", 4 * tenth},
                              {"/Users/me/c/DerivedData", 3 * tenth}}),
         {{"/Users/me/b/DerivedData#more", "Xcode build leftovers · more", 7 * tenth, true, false},
          {"/Users/me/a/DerivedData", "Xcode build leftovers", 5 * tenth, false, true}}},
        {"a name holding \"|\" never swallows another item",
         scanOf("/Users/me", {{"/Users/me", 4 * GB},
                              {"/Users/me/Downloads/X", 2 * GB},
                              {"/Users/me/Downloads/X|more", GB + half},
                              {"/Users/me/Downloads/old/X", half}}),
         {{"/Users/me/Downloads/X", "X", 2 * GB, false, true},
          {"/Users/me/Downloads/X|more", "X|more", GB + half, false, true},
          {"/Users/me/Downloads/old/X#more", "X · more", half, true, false}}},
        {"a name holding \"|\" and a number never replaces a numbered repeat",
         scanOf("/Users/me", {{"/Users/me", 6 * GB},
                              {"/Users/me/Downloads/Y", 2 * GB},
                              {"/Users/me/Downloads/Y|2", 2 * GB},
                              {"/Users/me/Downloads/old/Y", 2 * GB}}),
         {{"/Users/me/Downloads/Y", "Y", 2 * GB, false, true},
          {"/Users/me/Downloads/Y|2", "Y|2", 2 * GB, false, true},
          {"/Users/me/Downloads/old/Y", "Y 2", 2 * GB, false, true}}},
        {"equal sizes keep the order of their paths",
         scanOf("/Users/me", {{"/Users/me", 4 * GB},
                              {"/Users/me/zeta", 2 * GB},
                              {"/Users/me/alpha", 2 * GB}}),
         {{"/Users/me/alpha", "alpha", 2 * GB, false, true}, {"/Users/me/zeta", "zeta", 2 * GB, false, true}}},
    };
    // The 0.7 GB more item is the sum of the two small repeats' sizes as doubles.
    for (const Case& c : cases) {
        // Checked by hand because the gathered item's gb is a sum of two quotients, which may not
        // equal the single quotient matches() would compute; its path and id are checked too.
        if (std::string(c.what).starts_with("small repeats")) {
            const QList<Item> items = buildItems(c.scan);
            ASSERT_EQ(items.size(), 2);
            EXPECT_EQ(items[0].gb, double(4 * tenth) / GB + double(3 * tenth) / GB);
            EXPECT_EQ(items[0].path, QStringLiteral("/Users/me/b"));
            EXPECT_EQ(items[0].id, QStringLiteral("/Users/me/b/DerivedData#more"));
            EXPECT_EQ(items[1].name, QStringLiteral("Xcode build leftovers"));
            continue;
        }
        EXPECT_TRUE(matches(c));
    }
}

TEST(BuildItems, AdviceAndRemovableFollowOwnerAndSafety)
{
    Profile profile(Platform::macProfile(QStringLiteral("/Users/me")));
    // The 16 GB root minus the seven 2 GB folders leaves a 2 GB "/#rest".
    const RawScan scan = scanOf("/", {{"/", 16 * GB},
                                      {"/Users/bob/Library/Caches/com.x", 2 * GB},
                                      {"/Users/me/Library/Caches/com.x", 2 * GB},
                                      {"/Applications/Foo.app", 2 * GB},
                                      {"/Users/Shared/stuff", 2 * GB},
                                      {"/usr/local", 2 * GB},
                                      {"/Users/me/Documents", 2 * GB},
                                      {"/Users/bob/Documents", 2 * GB}});
    const QList<Item> items = buildItems(scan);
    struct Expect {
        const char* id;
        const char* user;
        Advice advice;
        bool removable;
    };
    // Advice depends on owner: the current account's cache is safe, another account's is review;
    // paths in no account belong to "shared", and system folders and the root's rest are locked
    // and not removable.
    const Expect expected[] = {
        {"/Users/bob/Library/Caches/com.x", "bob", Advice::review, true},
        {"/Users/me/Library/Caches/com.x", "me", Advice::safe, true},
        {"/Applications/Foo.app", "shared", Advice::review, true},
        {"/Users/Shared/stuff", "shared", Advice::review, false},
        {"/usr/local", "shared", Advice::locked, false},
        {"/Users/me/Documents", "me", Advice::review, false},
        {"/Users/bob/Documents", "bob", Advice::review, false},
        {"/#rest", "shared", Advice::locked, false},
    };
    for (const Expect& e : expected) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == e.id; });
        ASSERT_NE(it, items.end()) << e.id << "\n" << show(items);
        EXPECT_EQ(it->user, QString::fromUtf8(e.user)) << e.id;
        EXPECT_EQ(it->advice, e.advice) << e.id;
        EXPECT_EQ(it->removable, e.removable) << e.id;
    }
    // Every listed item, rest items included, is larger than the floor.
    for (const Item& i : items)
        EXPECT_GT(i.gb * GB, double(floorBytes)) << i.id.toStdString();

    // The two accounts' caches share kind and name, yet are repeats of nobody:
    // the account is part of what makes a repeat.
    const auto named = [&](const char* id) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
        return it == items.end() ? QString() : it->name;
    };
    // The names are equal, yet both items are listed under their own ids, so sharing a name across
    // accounts did not number or gather them.
    EXPECT_EQ(named("/Users/bob/Library/Caches/com.x"), named("/Users/me/Library/Caches/com.x"));
    EXPECT_FALSE(named("/Users/bob/Library/Caches/com.x").isEmpty());
}

TEST(BuildItems, LinuxAccountsFollowTheSameRules)
{
    // Under the Linux profile /home holds the accounts; the two equal-sized items come in path
    // order, bob's before me's.
    Profile profile(Platform::linuxProfileAt(QStringLiteral("/home/me")));
    const RawScan scan = scanOf("/home", {{"/home", 4 * GB},
                                          {"/home/bob/web/node_modules", 2 * GB},
                                          {"/home/me/web/node_modules", 2 * GB}});
    const QList<Item> items = buildItems(scan);
    ASSERT_EQ(items.size(), 2) << show(items);
    EXPECT_EQ(items[0].user, QStringLiteral("bob"));
    EXPECT_EQ(items[0].advice, Advice::review);
    EXPECT_TRUE(items[0].removable);
    EXPECT_EQ(items[1].user, QStringLiteral("me"));
    EXPECT_EQ(items[1].advice, Advice::safe);
    EXPECT_TRUE(items[1].removable);
}

TEST(BuildItems, NothingWithoutTheRoot)
{
    // With no entry for the root itself nothing is built, even when other sizes are present.
    EXPECT_TRUE(buildItems(RawScan{}).isEmpty());
    EXPECT_TRUE(buildItems(scanOf("/Users/me", {{"/Users/me/a", GB}})).isEmpty());
}

TEST(BuildItems, TheSameScanGivesTheSameList)
{
    Profile profile(Platform::macProfile(QStringLiteral("/Users/me")));
    // Forty equal 1 GB folders make ties that only path order can settle, and the two scans insert
    // the same entries in opposite orders, so the lists must match whatever order the sizes were
    // inserted in.
    RawScan forward, backward;
    forward.root = backward.root = QStringLiteral("/Users/me");
    QList<std::pair<QString, qint64>> entries{{QStringLiteral("/Users/me"), 40 * GB}};
    for (int i = 0; i < 40; ++i)
        entries.append({QStringLiteral("/Users/me/f%1").arg(i), GB});
    for (const auto& [path, bytes] : entries)
        forward.sizes.insert(path, bytes);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        backward.sizes.insert(it->first, it->second);
    EXPECT_EQ(buildItems(forward), buildItems(backward));
}

} // namespace nookly
