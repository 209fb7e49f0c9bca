#include "ResultsFixture.h"

namespace nookly {

using nookly::AppModel;
using nookly::DiskLevel;
using nookly::Node;

namespace {

struct Plan : ResultsFixture {
    // One level of nodes of the given sizes, ids n0, n1, ...
    QList<DiskLevel> level(const QList<double>& sizes, int depth = 1)
    {
        QList<Node> nodes;
        for (qsizetype i = 0; i < sizes.size(); ++i)
            nodes.append(Node(QStringLiteral("f:/n%1").arg(i), QStringLiteral("n%1").arg(i), sizes[i], Kind::code,
                              QStringLiteral("/n%1").arg(i)));
        QList<DiskLevel> stack;
        for (int d = 0; d < depth; ++d)
            stack.append(DiskLevel{QStringLiteral("L"), nodes, QStringLiteral("f:/x"), std::nullopt});
        return stack;
    }
};

} // namespace

TEST_F(Plan, AreasAndSliderPositions)
{
    struct Case {
        QList<double> sizes;
        double area;
        double slider;
        QStringList ids;
        double bucketGB; // 0: no bucket
    };
    const Case cases[] = {
        // Everything large: no bucket.
        {{6, 3, 1}, 100000, 0, {"f:/n0", "f:/n1", "f:/n2"}, 0},
        // c = 100000 / 10 = 10000: 0.5 GB gets 5000, 0.4 gets 4000 (small).
        {{6, 3, 0.5, 0.4, 0.1}, 100000, 0, {"f:/n0", "f:/n1", "f:/n2", "others-1"}, 0.588},
        // Exactly at the box threshold: c = 42000 / 10 = 4200, 1 GB * 4200 = 4200.
        {{9, 1}, 42000, 0, {"f:/n0", "f:/n1"}, 0},
        // One node in a small area: a bucket alone, raised to 5880 / c.
        {{2}, 4000, 0, {"others-1"}, 2 * 5880.0 / 4000},
        // The small nodes cover more than 5880 square points: their own total.
        {{10, 1, 1, 1}, 39000, 0, {"f:/n0", "others-1"}, 3},
        // The floor: 0.02 GB at 0, a node exactly at it stays; 0.019 goes.
        {{1, 0.02, 0.019}, 1e9, 0, {"f:/n0", "f:/n1"}, 0},
        // Slider at 50: floor 0.02 * 10^1.7 = 1.0024 GB.
        {{6, 3, 1}, 100000, 50, {"f:/n0", "f:/n1"}, 0},
        // Everything under the floor, or of size 0: nothing.
        {{0.01}, 100000, 0, {}, 0},
        {{0, 0}, 100000, 0, {}, 0},
    };
    for (const Case& c : cases) {
        model.slider.set(c.slider);
        const QList<Node> plan = model.plan(c.area, level(c.sizes));
        EXPECT_EQ(ids(plan), c.ids) << c.area;
        if (c.bucketGB > 0 && !plan.isEmpty()) {
            EXPECT_NEAR(plan.last().gb, c.bucketGB, 1e-9);
            EXPECT_EQ(plan.last().name, QStringLiteral("Others"));
            EXPECT_EQ(plan.last().kind, Kind::system);
            ASSERT_TRUE(plan.last().others);
            EXPECT_EQ(plan.last().count, plan.last().others->size());
        }
    }
}

TEST_F(Plan, TheBucketStandsLastInLevelOrderAndIsNamedByTheDepth)
{
    // The small node comes first in the level; the bucket still stands last.
    const QList<Node> plan = model.plan(10000, level({0.1, 5, 4.9, 0.2}, 2));
    EXPECT_EQ(ids(plan), (QStringList{"f:/n1", "f:/n2", "others-2"}));
    EXPECT_EQ(ids(*plan.last().others), (QStringList{"f:/n0", "f:/n3"}));
    EXPECT_DOUBLE_EQ(AppModel::realSize(plan.last()), 0.1 + 0.2);
    EXPECT_DOUBLE_EQ(AppModel::realSize(plan.first()), 5);

    load();
    EXPECT_EQ(model.plan(1, {}).last().id, QStringLiteral("others-0")) << "the top level";
}

TEST_F(Plan, AskedAgainItFollowsEveryChangeOfLevelFloorAreaAndDepth)
{
    // The plan is kept between frames: a change of any input must still show.
    QList<DiskLevel> stack = level({6, 3, 0.5, 0.4});
    EXPECT_EQ(ids(model.plan(100000, stack)), (QStringList{"f:/n0", "f:/n1", "f:/n2", "others-1"}));
    EXPECT_EQ(ids(model.plan(100000, stack)), (QStringList{"f:/n0", "f:/n1", "f:/n2", "others-1"}));

    stack.last().nodes[3].gb = 2; // changed in place, in the list the plan saw
    EXPECT_EQ(ids(model.plan(100000, stack)), (QStringList{"f:/n0", "f:/n1", "f:/n2", "f:/n3"}));
    EXPECT_DOUBLE_EQ(model.plan(100000, stack)[3].gb, 2);

    EXPECT_EQ(ids(model.plan(1e7, stack)), (QStringList{"f:/n0", "f:/n1", "f:/n2", "f:/n3"})) << "a larger area";

    model.slider.set(50); // floor about 1 GB
    EXPECT_EQ(ids(model.plan(1e7, stack)), (QStringList{"f:/n0", "f:/n1", "f:/n3"}));

    stack.append(stack.last());
    EXPECT_EQ(model.plan(1000, stack).last().id, QStringLiteral("others-2")) << "one level deeper";
}

TEST_F(Plan, NoAreaNoPlan)
{
    load();
    EXPECT_TRUE(model.plan(0).isEmpty()) << "a view before its first layout";
    EXPECT_TRUE(model.plan(-10).isEmpty());
    EXPECT_FALSE(model.plan(1e6).isEmpty());
    EXPECT_EQ(ids(model.levelNodes()), ids(model.rootNodes()));
}

} // namespace nookly
