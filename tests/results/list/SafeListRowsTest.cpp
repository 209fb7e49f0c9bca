/*
 * Tests the pure helpers behind the safe list, without any widget. They map the stored safety
 * choice to a filter and its labels, choose and order rows per account and filter, and pick the
 * default selection. They also build the summary and dialog texts and the header geometry for a
 * scroll offset. Each helper is checked against a table of inputs and exact expected outputs.
 */
#include "results/cleanup/ItemMaker.h"
#include "results/list/SafeListRows.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace nookly {
using test::item;
using test::names;

TEST(SafeListRows, FilterMapping)
{
    const struct {
        const char* safety;
        ListFilter filter;
        const char* segment;
        const char* title;
    } cases[] = {
        {"all", ListFilter::all, "All", "Can be deleted"},
        {"safe", ListFilter::safe, "Safe", "Safe to delete"},
        {"call", ListFilter::call, "Your call", "Your call"},
        {"keep", ListFilter::all, "All", "Can be deleted"},
        {"", ListFilter::all, "All", "Can be deleted"},
    };
    for (const auto& c : cases) {
        // Any safety value other than safe or call, including keep and the empty string, shows
        // every deletable row.
        const ListFilter f = listFilter(QString::fromUtf8(c.safety));
        EXPECT_EQ(f, c.filter) << c.safety;
        EXPECT_EQ(filterTitle(f), c.segment);
        EXPECT_EQ(listTitle(f), c.title);
    }
    EXPECT_EQ(safetyKey(ListFilter::all), "all");
    EXPECT_EQ(safetyKey(ListFilter::safe), "safe");
    EXPECT_EQ(safetyKey(ListFilter::call), "call");
}

TEST(SafeListRows, RowsBySafetyThenSizeWithinTheAccount)
{
    std::vector<Item> items{
        item("r1", 5, Advice::review),
        item("s1", 1, Advice::safe),
        item("s2", 3, Advice::safe),
        item("k", 9, Advice::keep),
        item("l", 9, Advice::locked),
        item("s3", 1, Advice::safe),
        item("r2", 5, Advice::review),
        item("g1", 7, Advice::safe, Kind::cache, "guest"),
        item("g2", 2, Advice::review, Kind::code, "guest"),
    };
    // A safe item that can't be removed never becomes a row, whatever the filter.
    Item fixed = item("nr", 99, Advice::safe);
    fixed.removable = false;
    items.push_back(fixed);

    const struct {
        std::optional<QString> owner;
        ListFilter filter;
        QStringList rows;
    } cases[] = {
        {std::nullopt, ListFilter::all, {"g1", "s2", "s1", "s3", "r1", "r2", "g2"}},
        {std::nullopt, ListFilter::safe, {"g1", "s2", "s1", "s3"}},
        {std::nullopt, ListFilter::call, {"r1", "r2", "g2"}},
        {QString("me"), ListFilter::all, {"s2", "s1", "s3", "r1", "r2"}},
        {QString("guest"), ListFilter::call, {"g2"}},
        {QString("nobody"), ListFilter::all, {}},
    };
    // Keep and locked items and the unremovable one are dropped. Safe rows come before review
    // rows, each group largest first, with equal sizes in input order (s1 before s3, r1 before
    // r2). A nullopt owner means every account. Items built without an owner belong to me, as the
    // fourth case shows, and an unknown owner yields no rows.
    for (const auto& c : cases)
        EXPECT_EQ(names(listRows(items, c.owner, c.filter)), c.rows);
}

TEST(SafeListRows, ChosenAndTexts)
{
    const std::vector<Item> items{item("s1", 2, Advice::safe), item("s2", 1, Advice::safe),
                                  item("r1", 4, Advice::review), item("r2", 0.5, Advice::review)};
    const std::vector<const Item*> rows{&items[0], &items[1], &items[2], &items[3]};
    // With nothing skipped or added, the safe rows are chosen and the review rows are not.
    EXPECT_EQ(names(listChosen(rows, {}, {})), QStringList({"s1", "s2"}));
    // The second set leaves s1 out and the third adds r2, giving s2 and r2.
    EXPECT_EQ(names(listChosen(rows, {rows[0]->id}, {rows[3]->id})), QStringList({"s2", "r2"}));
    EXPECT_TRUE(listChosen(std::span(rows).subspan(2), {}, {}).empty());

    // Sizes sum to 2 + 1 + 4 + 0.5 = 7.5 GB; an empty list reads 0 MB.
    EXPECT_EQ(listSummary(rows), "4 items · 7.5 GB");
    EXPECT_EQ(listSummary({}), "0 items · 0 MB");
    EXPECT_EQ(listEmptyText(std::nullopt), "Nothing to delete here.");
    EXPECT_EQ(listEmptyText(QString("guest")), "Nothing guest can be deleted from here.");
    // The count isn't made singular, and the message keeps one decimal, so 3.44 reads 3.4.
    EXPECT_EQ(listConfirmTitle(1), "Move 1 items to the Trash?");
    EXPECT_EQ(listConfirmMessage(3.44), "3.4 GB. They go to the Trash first.");
}

TEST(SafeListRows, HeaderCollapsesOverTheFirst110Points)
{
    const struct {
        double y;
        double scale, top, summaryOpacity, filterTop, backdrop;
    } cases[] = {
        {-30, 1, 48, 1, 28, 150},                    // pulled down past the top
        {0, 1, 48, 1, 28, 150},
        {22, 1 - 0.65625 * 0.2, 48 - 6.8, 0.5, 38 * (1 - 0.65625 * 0.2) - 16 + 4.8, 150 - 15.2},
        {44, 1 - 0.65625 * 0.4, 48 - 13.6, 0, 38 * (1 - 0.65625 * 0.4) - 16 + 3.6, 150 - 30.4},
        {110, 0.34375, 14, 0, 38 * 0.34375 - 16, 74},
        {500, 0.34375, 14, 0, 38 * 0.34375 - 16, 74},
    };
    // From the cases, progress t = y / 110 is clamped to 0..1, so -30 behaves as 0. Scale is 1 -
    // 0.65625 t (0.34375 at the end), top is 48 - 34 t, the backdrop 150 - 76 t, and filterTop 38
    // × scale - 16 + 6 (1 - t). The summary fades over only the first 44, so y = 22 gives 0.5.
    for (const auto& c : cases) {
        const HeaderLayout h = headerLayout(c.y);
        EXPECT_NEAR(h.scale, c.scale, 1e-12) << c.y;
        EXPECT_NEAR(h.top, c.top, 1e-12) << c.y;
        EXPECT_NEAR(h.summaryOpacity, c.summaryOpacity, 1e-12) << c.y;
        EXPECT_NEAR(h.filterTop, c.filterTop, 1e-12) << c.y;
        EXPECT_NEAR(h.backdropHeight, c.backdrop, 1e-12) << c.y;
        EXPECT_NEAR(h.titleHeight, 76 * c.scale, 1e-12) << c.y;
    }
    // The material behind the header goes from clear at rest to opaque once the header is fully
    // collapsed.
    EXPECT_DOUBLE_EQ(headerLayout(110).materialOpacity, 1);
    EXPECT_DOUBLE_EQ(headerLayout(0).materialOpacity, 0);
    EXPECT_DOUBLE_EQ(headerLayout(110).scale * 64, 22);
}

} // namespace nookly
