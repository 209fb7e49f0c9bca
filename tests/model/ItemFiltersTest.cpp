/*
 * These tests cover the pure helpers behind the results filters. passes() decides whether an item
 * fits a safety value, and filterSignature() builds the cache key from the kinds, the safety value
 * and the owner. computeStats() totals items by kind, by owner and by safety|owner pair, and
 * toggledKinds() turns one kind on or off within the listed kinds. Items are made by a local
 * helper, so no model or services are involved.
 */
#include "model/ItemFilters.h"

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// The id and path are the same string, the name is the last path segment, and the owner defaults
// to "me".
Item item(const char* path, Kind kind, double gb, Advice advice, bool removable, const char* user = "me")
{
    Item i;
    i.id = i.path = QString::fromUtf8(path);
    i.name = i.path.section(u'/', -1);
    i.kind = kind;
    i.gb = gb;
    i.advice = advice;
    i.removable = removable;
    i.user = QString::fromUtf8(user);
    return i;
}

} // namespace

TEST(ItemFilters, SafetyValues)
{
    struct Case {
        Advice advice;
        bool removable;
        bool all, safe, call, keep;
    };
    // Each row gives the expected answers for all, safe, call and keep. "safe" needs safe advice
    // and a removable item, while "call" needs review advice and a removable item. Anything not
    // removable, or advised keep or locked, counts as "keep".
    const Case cases[] = {
        {Advice::safe, true, true, true, false, false},    {Advice::safe, false, true, false, false, true},
        {Advice::review, true, true, false, true, false},  {Advice::review, false, true, false, false, true},
        {Advice::keep, true, true, false, false, true},    {Advice::locked, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        const Item i = item("/home/me/x", Kind::code, 1, c.advice, c.removable);
        EXPECT_EQ(passes(i, QStringLiteral("all")), c.all);
        EXPECT_EQ(passes(i, QStringLiteral("safe")), c.safe);
        EXPECT_EQ(passes(i, QStringLiteral("call")), c.call);
        EXPECT_EQ(passes(i, QStringLiteral("keep")), c.keep);
        EXPECT_TRUE(passes(i, QStringLiteral("whatever"))) << "an unknown value lets everything through";
    }
}

TEST(ItemFilters, SignatureSortsKindsAndMarksTheAbsentOnes)
{
    // Kinds are sorted by name and joined with commas, or written as "all" when absent. A missing
    // owner becomes "*". An empty set gives nothing after "i:", which is not the same as "all".
    EXPECT_EQ(filterSignature(std::nullopt, QStringLiteral("all"), std::nullopt), QStringLiteral("i:all|all|*"));
    EXPECT_EQ(filterSignature(QSet<Kind>{Kind::code, Kind::cache}, QStringLiteral("safe"), std::nullopt),
              QStringLiteral("i:cache,code|safe|*"));
    EXPECT_EQ(filterSignature(QSet<Kind>{}, QStringLiteral("keep"), QStringLiteral("shared")),
              QStringLiteral("i:|keep|shared"));
}

TEST(ItemFilters, StatisticsCountEveryItemAndDropSmallTotals)
{
    Item rest = item("/home/me/a#rest", Kind::code, 0.5, Advice::review, false);
    rest.rest = true;
    const QList<Item> items{
        item("/home/me/a/cache", Kind::cache, 2, Advice::safe, true),
        item("/home/bob/b", Kind::code, 1, Advice::review, true, "bob"),
        rest,
        item("/usr/lib/x", Kind::system, 0.05, Advice::locked, false, "shared"),
        item("/home/me/m", Kind::media, 0.03, Advice::keep, true),
        item("/home/me/m2", Kind::media, 0.03, Advice::keep, true),
    };
    // Kind totals are cache 2, code 1 + 0.5 (the rest item counts) and media 0.03 + 0.03. System's
    // 0.05 falls away, and so does owner "shared" at 0.05. me totals 2 + 0.5 + 0.03 + 0.03 = 2.56.
    const ResultStats s = computeStats(items);
    ASSERT_EQ(s.kinds.size(), 3);
    EXPECT_EQ(s.kinds[0], (QPair<Kind, double>{Kind::cache, 2}));
    EXPECT_EQ(s.kinds[1], (QPair<Kind, double>{Kind::code, 1.5}));
    EXPECT_EQ(s.kinds[2].first, Kind::media) << "0.06 GB is above the 0.05 floor; system's exactly 0.05 is not";
    ASSERT_EQ(s.owners.size(), 2);
    EXPECT_EQ(s.owners[0].first, QStringLiteral("me"));
    EXPECT_DOUBLE_EQ(s.owners[0].second, 2.56);
    EXPECT_EQ(s.owners[1], (QPair<QString, double>{QStringLiteral("bob"), 1}));

    // The sum of all six items is 3.61. The keep total gathers the non-removable rest item, the
    // locked system item and both media items. No "call|me" entry exists because me's only review
    // item is not removable.
    EXPECT_DOUBLE_EQ(s.safety.value(QStringLiteral("all|*")), 3.61);
    EXPECT_DOUBLE_EQ(s.safety.value(QStringLiteral("safe|me")), 2);
    EXPECT_DOUBLE_EQ(s.safety.value(QStringLiteral("call|bob")), 1);
    EXPECT_DOUBLE_EQ(s.safety.value(QStringLiteral("keep|*")), 0.5 + 0.05 + 0.06);
    EXPECT_FALSE(s.safety.contains(QStringLiteral("call|me")));
}

TEST(ItemFilters, EqualTotalsComeInAFixedOrder)
{
    const QList<Item> items{item("/a", Kind::media, 1, Advice::keep, true, "zed"),
                            item("/b", Kind::code, 1, Advice::keep, true, "amy")};
    const ResultStats s = computeStats(items);
    EXPECT_EQ(s.kinds[0].first, Kind::code) << "kinds of equal size in declared order";
    EXPECT_EQ(s.owners[0].first, QStringLiteral("amy")) << "owners of equal size by name";
}

TEST(ItemFilters, ToggleKindCountsOnly)
{
    const QList<QPair<Kind, double>> listed{{Kind::cache, 3}, {Kind::code, 2}, {Kind::media, 1}};
    // Starting from every kind (nullopt), turning code off leaves the other listed kinds.
    const auto off = toggledKinds(std::nullopt, Kind::code, listed);
    ASSERT_TRUE(off);
    EXPECT_EQ(*off, (QSet<Kind>{Kind::cache, Kind::media}));
    // Turning code back on reaches as many kinds as are listed, which collapses to nullopt.
    EXPECT_EQ(toggledKinds(off, Kind::code, listed), std::nullopt) << "back to every kind";
    EXPECT_EQ(toggledKinds(QSet<Kind>{Kind::code}, Kind::code, listed), QSet<Kind>{}) << "the last one off: nothing";
    // Kept as designed: a set of as many kinds as are listed means every kind,
    // even when one of them is not listed.
    EXPECT_EQ(toggledKinds(QSet<Kind>{Kind::cache, Kind::code}, Kind::apps, listed), std::nullopt);
}
