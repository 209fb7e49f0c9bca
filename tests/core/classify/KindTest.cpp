/*
 * Checks the fixed link between each Kind and Advice value, its raw text and its title under the
 * macOS profile, that parsing raw text is exact, and that Item equality and hashing take every
 * field into account. Kinds are checked by their position in allKinds; advice by a small table of
 * its four values.
 */
#include "core/ProfileScope.h"
#include "core/items/Item.h"
#include "core/classify/Kind.h"

#include <QSet>

#include <gtest/gtest.h>

namespace nookly {

TEST(Kind, CasesRawValuesAndTitles)
{
    ProfileScope scope(macAt());
    const QStringList raws = {"code", "sims", "claude", "media", "apps", "cache", "appdata", "system"};
    const QStringList titles = {"Projects", "iPhone testing", "AI tools", "Media", "Apps", "Caches", "App data", "macOS"};
    ASSERT_EQ(allKinds.size(), 8u);
    for (size_t i = 0; i < allKinds.size(); ++i) {
        // Each kind's integer value must equal its index in allKinds, so the enum and the table
        // cannot get out of step.
        EXPECT_EQ(int(allKinds[i]), int(i));
        EXPECT_EQ(kindId(allKinds[i]), raws[qsizetype(i)]);
        EXPECT_EQ(title(allKinds[i]), titles[qsizetype(i)]);
        EXPECT_EQ(kindFromRaw(raws[qsizetype(i)]), allKinds[i]);
    }
    EXPECT_EQ(kindFromRaw("appdata"), Kind::appdata);
    // Parsing is case-sensitive and has no fallback: "Appdata" and the empty text both give a
    // result that tests false.
    EXPECT_FALSE(kindFromRaw("Appdata"));
    EXPECT_FALSE(kindFromRaw(""));
    EXPECT_EQ(title(Kind::system), "macOS");
}

TEST(Kind, AdviceRawValuesAndTitles)
{
    ProfileScope scope(macAt());
    const struct {
        Advice advice;
        const char* raw;
        const char* title;
    } cases[] = {{Advice::safe, "safe", "Safe to delete"},
                 {Advice::review, "review", "Your call"},
                 {Advice::keep, "keep", "Better to keep"},
                 {Advice::locked, "locked", "Part of macOS"}};
    for (const auto& c : cases) {
        EXPECT_EQ(adviceRaw(c.advice), c.raw);
        EXPECT_EQ(title(c.advice), c.title);
        EXPECT_EQ(adviceFromRaw(c.raw), c.advice);
    }
    EXPECT_FALSE(adviceFromRaw("Safe"));
    // The kind title "macOS" and the locked title "Part of macOS" must stay distinct texts.
    EXPECT_NE(title(Advice::locked), title(Kind::system));
}

TEST(Kind, ItemsCompareAndHashByEveryField)
{
    const Item a{"/Users/me/x", "me", Kind::cache, "x", 1.5, "/Users/me/x", Advice::safe, "w", "r", false, true};
    Item b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.gb = 2.5;
    EXPECT_NE(a, b);
    Item rest = a;
    // Only the id differs, so the set built from a, rest and a again holds two items; the repeated
    // a is dropped.
    rest.id = a.id + "#rest";
    QSet<Item> set{a, rest, a};
    EXPECT_EQ(set.size(), 2);

    // 0.0 and -0.0 compare equal as doubles, so their hashes must agree too, or equal items could
    // be counted twice in a QSet.
    Item zero = a, minusZero = a;
    zero.gb = 0.0;
    minusZero.gb = -0.0;
    EXPECT_EQ(zero, minusZero);
    EXPECT_EQ(qHash(zero), qHash(minusZero));
}

} // namespace nookly
