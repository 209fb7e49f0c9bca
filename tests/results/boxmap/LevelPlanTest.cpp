/*
 * Checks planLevel against the fake model: which ids a level shows, where the Others slot sits in
 * the order, which rows are planned, and which tint is taken from the stack. It also checks the
 * joined signature built by levelSig.
 */
#include "FakeMapModel.h"

#include "results/boxmap/LevelPlan.h"

#include <gtest/gtest.h>

namespace nookly {

using namespace nookly;

TEST(LevelPlan, OrdersShownLargestFirstThenTheSlotThenHidden)
{
    FakeMapModel m;
    // Equal sizes keep the model's order (b before c); "tiny" falls into Others.
    m.root = {fileNode("a", 1), fileNode("b", 5), fileNode("c", 5), fileNode("tiny", 0.0001)};
    const MapLevel level = planLevel(m, {}, {400, 300});
    EXPECT_EQ(level.order, (QStringList{"f:/b", "f:/c", "f:/a", "others-0", "f:/tiny"}));
    ASSERT_NE(level.node("others-0"), nullptr);
    EXPECT_TRUE(level.node("others-0")->others);
    EXPECT_EQ(level.indexOf("f:/a"), 2);
    EXPECT_TRUE(level.sig.isEmpty());
    EXPECT_FALSE(level.tint);
    // The hidden node shares a last wide column after the planned rows.
    ASSERT_FALSE(level.rows.empty());
    // Index 4, the hidden tiny, gets a row of its own.
    EXPECT_EQ(level.rows.back(), (RowSpec{4, 5, true}));
}

TEST(LevelPlan, ReservesTheOthersSlotInEveryLevel)
{
    struct Case {
        const char* what;
        QList<Node> nodes;
        double minGB;
        QStringList order;
        std::vector<RowSpec> rows;
    };
    // The slot id ends in the stack depth, which is 1 here. When every node falls under the floor,
    // the slot comes first and the hidden nodes follow it in one row.
    const Case cases[] = {
        {"empty level", {}, 0, {"others-1"}, {{0, 1, true}}},
        {"all below the floor",
         {fileNode("a", 2), fileNode("b", 1)},
         5,
         {"others-1", "f:/a", "f:/b"},
         {{0, 1, true}, {1, 3, true}}},
        {"all large", {fileNode("a", 2), fileNode("b", 1)}, 0, {"f:/a", "f:/b", "others-1"}, {}},
    };
    for (const Case& c : cases) {
        FakeMapModel m;
        m.minGB = c.minGB;
        const QList<DiskLevel> stack{{"x", c.nodes, QStringLiteral("f:/x"), 0x9ED4C1}};
        const MapLevel level = planLevel(m, stack, {400, 300});
        EXPECT_EQ(level.order, c.order) << c.what;
        if (!c.rows.empty()) {
            EXPECT_EQ(level.rows, c.rows) << c.what;
        }
        EXPECT_EQ(level.tint, 0x9ED4C1u) << c.what;
    }
    // With no Others node the slot weighs 6 % of the level: its box shares the
    // rows that a 2 : 1 : 0.18 list plans.
    FakeMapModel m;
    const QList<DiskLevel> stack{{"x", {fileNode("a", 2), fileNode("b", 1)}, QStringLiteral("f:/x"), {}}};
    // 0.18 is 6 % of the 3 GB total. An empty root plans a single weight of 0.001.
    EXPECT_EQ(planLevel(m, stack, {400, 300}).rows, rowPlan(std::vector<double>{2, 1, 0.18}, 400, 300));
    m.root = {};
    EXPECT_EQ(planLevel(m, {}, {400, 300}).rows, rowPlan(std::vector<double>{0.001}, 400, 300));
}

TEST(LevelSig, JoinsFiltersDepthKindsItemCountAndScan)
{
    // An absent owner prints "*", absent kinds print "all", and an empty kind set prints an empty
    // field. The two kinds come out as cache,code.
    EXPECT_EQ(levelSig("folders", "all", std::nullopt, 0, std::nullopt, 1532, 1), "folders|all|*|0|all|1532|1");
    EXPECT_EQ(levelSig("files", "safe", QStringLiteral("ann"), 2, QSet<Kind>{Kind::code, Kind::cache}, 7, 4),
              "files|safe|ann|2|cache,code|7|4");
    EXPECT_EQ(levelSig("files", "all", std::nullopt, 0, QSet<Kind>{}, 7, 0), "files|all|*|0||7|0");
}

} // namespace nookly
