/*
 * Tests the pure functions that sort scan results for cleanup, using items made by test::item.
 * cleanupLists splits items into a model-ordered safe list, per-kind groups ordered by total size,
 * and a review list ordered largest first and capped at twelve. cleanupChosen combines these with
 * a set of kinds turned off and a set of added review ids. kindWhy, kindRowId, ownerChip and the
 * confirmation helpers turn the lists into the texts the panel shows.
 */
#include "ItemMaker.h"
#include "results/cleanup/CleanupLists.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace nookly {
using test::item;
using test::names;

namespace {

// The pointers point into items, so they stay valid only while that vector is neither resized nor
// destroyed. The callers keep it unchanged while the pointers are used.
std::vector<const Item*> pointers(const std::vector<Item>& items)
{
    std::vector<const Item*> out;
    for (const Item& i : items)
        out.push_back(&i);
    return out;
}

// The current user's name. ownerChip and cleanupConfirmMessage leave out items owned by this name.
const QString me = QStringLiteral("me");

} // namespace

TEST(CleanupLists, SafeGroupsByKindLargestFirstAndReviewCapsAtTwelve)
{
    // Only removable safe items reach the safe list. The locked and keep items appear in no list.
    std::vector<Item> items{
        item("c1", 1.0, Advice::safe, Kind::cache),   item("a1", 2.0, Advice::safe, Kind::apps),
        item("c2", 3.0, Advice::safe, Kind::cache),   item("locked", 9, Advice::locked, Kind::cache),
        item("keep", 9, Advice::keep, Kind::cache),   item("c3", 3.0, Advice::safe, Kind::cache),
        item("s1", 0.5, Advice::safe, Kind::sims),    item("s2", 4.5, Advice::safe, Kind::sims),
    };
    // nr is safe and the largest item, but because removable is false it is left out of both safe
    // and groups.
    Item notRemovable = item("nr", 50, Advice::safe, Kind::cache);
    notRemovable.removable = false;
    items.push_back(notRemovable);
    // Sizes cycle 1, 2, 3 by i % 3, and r12 gets 0.1. So r2, r5, r8 and r11 weigh 3.0, r1 to r10
    // weigh 2.0, r0 to r9 weigh 1.0, and r12 is the one the cap of twelve drops.
    for (int i = 0; i < 13; ++i)
        items.push_back(item(QStringLiteral("r%1").arg(i), i == 12 ? 0.1 : 1.0 + (i % 3), Advice::review,
                             Kind::code));

    const CleanupLists lists = cleanupLists(items);
    // The safe list keeps model order and ignores size.
    EXPECT_EQ(names(lists.safe), QStringList({"c1", "a1", "c2", "c3", "s1", "s2"}));
    ASSERT_EQ(lists.groups.size(), 3u);
    // Caches 7.0 GB, simulators 5.0, apps 2.0; equal sizes keep the model's order.
    EXPECT_EQ(lists.groups[0].kind, Kind::cache);
    // Inside a group the order is largest first. c2 and c3 tie at 3.0 and keep model order, and c1
    // at 1.0 comes last, for a total of 3 + 3 + 1 = 7.0.
    EXPECT_EQ(names(lists.groups[0].items), QStringList({"c2", "c3", "c1"}));
    EXPECT_DOUBLE_EQ(lists.groups[0].gb, 7.0);
    EXPECT_EQ(lists.groups[1].kind, Kind::sims);
    EXPECT_EQ(lists.groups[2].kind, Kind::apps);
    // 13 review items give 12 rows: the smallest is left out, ties in model order.
    EXPECT_EQ(names(lists.review),
              QStringList({"r2", "r5", "r8", "r11", "r1", "r4", "r7", "r10", "r0", "r3", "r6", "r9"}));
}

TEST(CleanupLists, EqualKindTotalsFollowTheDeclaredOrderAndNothingGivesEmptyLists)
{
    // Both kinds total 1 GB, and code still comes first even though the appdata item is listed
    // first, so the tie falls back to the order of Kind.
    const std::vector<Item> items{item("x", 1, Advice::safe, Kind::appdata), item("y", 1, Advice::safe, Kind::code)};
    const CleanupLists lists = cleanupLists(items);
    ASSERT_EQ(lists.groups.size(), 2u);
    EXPECT_EQ(lists.groups[0].kind, Kind::code);
    EXPECT_EQ(lists.groups[1].kind, Kind::appdata);

    const CleanupLists none = cleanupLists({});
    EXPECT_TRUE(none.safe.empty());
    EXPECT_TRUE(none.groups.empty());
    EXPECT_TRUE(none.review.empty());
    // cleanupChosen takes the lists, the kinds turned off and the added review ids. Nothing
    // anywhere gives an empty choice totalling 0.
    EXPECT_TRUE(cleanupChosen(none, {}, {}).empty());
    EXPECT_EQ(totalGB(cleanupChosen(none, {}, {})), 0);
}

TEST(CleanupLists, ChosenIsSafeOrderThenReviewOrder)
{
    const std::vector<Item> items{
        item("r-small", 1, Advice::review, Kind::code), item("c1", 2, Advice::safe, Kind::cache),
        item("a1", 5, Advice::safe, Kind::apps),        item("r-big", 8, Advice::review, Kind::code),
        item("c2", 3, Advice::safe, Kind::cache),
    };
    const CleanupLists lists = cleanupLists(items);
    // The ids come from the built items, so the cases match whatever ids test::item makes.
    const QString small = items[0].id;
    const QString big = items[3].id;

    // Turning off a kind drops all its safe items. Added ids add review items in review order, so
    // r-big (8) comes before r-small (1). An unknown id such as "gone" is ignored. Totals: 2 + 5 +
    // 3 = 10, then 10 + 8 + 1 = 19, or 5 + 1 = 6 with caches off.
    const struct {
        QSet<Kind> off;
        QSet<QString> added;
        QStringList chosen;
        double total;
    } cases[] = {
        {{}, {}, {"c1", "a1", "c2"}, 10},
        {{Kind::apps}, {}, {"c1", "c2"}, 5},
        {{Kind::apps, Kind::cache}, {}, {}, 0},
        {{}, {small, big}, {"c1", "a1", "c2", "r-big", "r-small"}, 19},
        {{Kind::cache}, {small, QStringLiteral("gone")}, {"a1", "r-small"}, 6},
    };
    for (const auto& c : cases) {
        const auto chosen = cleanupChosen(lists, c.off, c.added);
        EXPECT_EQ(names(chosen), c.chosen);
        EXPECT_DOUBLE_EQ(totalGB(chosen), c.total);
    }
}

TEST(CleanupLists, KindRowTexts)
{
    const struct {
        int count;
        const char* why;
    } cases[] = {{1, "A"}, {3, "A, B, C"}, {4, "A, B, C and 1 more"}, {14, "A, B, C and 11 more"}};
    const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N"};
    for (const auto& c : cases) {
        std::vector<Item> items;
        for (int i = 0; i < c.count; ++i)
            items.push_back(item(letters[i], 1));
        // The group's size is given as 0 because kindWhy uses only the item names here.
        const KindGroup group{Kind::cache, pointers(items), 0};
        EXPECT_EQ(kindWhy(group), c.why);
    }
    // Row ids for kinds are "k:" followed by the kind's name, which keeps them apart from item ids
    // in the panel.
    EXPECT_EQ(kindRowId(Kind::cache), "k:cache");
    EXPECT_EQ(kindRowId(Kind::appdata), "k:appdata");

    // No chip is shown for the current user or for "shared". The comparison is case sensitive, so
    // "Me" gets a chip.
    EXPECT_EQ(ownerChip(item("x", 1, Advice::review, Kind::code, "me"), me), std::nullopt);
    EXPECT_EQ(ownerChip(item("x", 1, Advice::review, Kind::code, "shared"), me), std::nullopt);
    EXPECT_EQ(ownerChip(item("x", 1, Advice::review, Kind::code, "Me"), me), QString("Me"));
}

TEST(CleanupLists, ConfirmationTexts)
{
    // The size is shown with one decimal in GB, so 3.44 becomes 3.4. Zero is written as "0 MB".
    EXPECT_EQ(cleanupConfirmTitle(3.44), "Move 3.4 GB to the Trash?");
    EXPECT_EQ(cleanupConfirmTitle(0), "Move 0 MB to the Trash?");

    const auto own = item("a", 1);
    const auto guest = item("b", 1, Advice::review, Kind::code, "guest");
    const auto guest2 = item("c", 1, Advice::review, Kind::code, "guest");
    const auto shared = item("d", 1, Advice::safe, Kind::cache, "shared");
    const auto zed = item("e", 1, Advice::review, Kind::code, "Zed");
    const auto amy = item("f", 1, Advice::review, Kind::code, "amy");
    const auto html = item("g", 1, Advice::review, Kind::code, "<b>x</b>");

    const struct {
        std::vector<Item> chosen;
        const char* message;
    } cases[] = {
        {{own}, "1 items. You can put them back from the Trash."},
        {{own, own, guest}, "3 items. You can put them back from the Trash. Items from guest ask for an administrator "
                            "password."},
        {{guest, guest2, shared}, "3 items. You can put them back from the Trash. Items from guest ask for an "
                                  "administrator password."},
        {{shared}, "1 items. You can put them back from the Trash."},
        // Code-point order: capitals before small letters.
        {{amy, zed, guest}, "3 items. You can put them back from the Trash. Items from Zed, amy, guest ask for an "
                            "administrator password."},
        {{html}, "1 items. You can put them back from the Trash. Items from <b>x</b> ask for an administrator "
                 "password."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanupConfirmMessage(pointers(c.chosen), me), c.message);
}

} // namespace nookly
