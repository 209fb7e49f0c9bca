/*
 * Checks innerLayout, which picks the children previewed inside a folder's box, folds the rest
 * into one "more:" aggregate, and stores the choice in MapAnim::innerCache under a previewKey.
 * Cases clear the cache between runs because a stored choice carries over. Hover and growth freeze
 * the choice, and innerHp enlarges a hovered child within the same choice.
 */
#include "FakeMapModel.h"

#include "results/boxmap/Preview.h"

#include <gtest/gtest.h>

namespace nookly {

using namespace nookly;

namespace {

QList<Node> kids(std::initializer_list<double> sizes)
{
    QList<Node> out;
    int i = 0;
    // Ids run f:/k0, f:/k1 and so on in list order, all of kind media.
    for (double gb : sizes)
        out.append(fileNode(QStringLiteral("k%1").arg(i++), gb));
    return out;
}

QStringList ids(const QList<PreviewEntry>& entries)
{
    QStringList out;
    for (const PreviewEntry& e : entries)
        out.append(e.node.id);
    return out;
}

} // namespace

TEST(Preview, KeyOfCountSizeAndShape)
{
    EXPECT_EQ(previewKey(12, {400, 300}), "12|34|4");
    EXPECT_EQ(previewKey(0, {0, 0}), "0|0|0");
}

TEST(Preview, ChoosesChildrenThatFitAndAnAggregateForTheRest)
{
    MapAnim a;
    const Node box = folderNode("box", 100);
    const QRectF area(0, 0, 400, 300); // 1200 square points per GB
    struct Case {
        const char* what;
        QList<Node> children;
        QStringList chosen;
    };
    const Case cases[] = {
        // 2 GB is 2400 square points: under 3200, never previewed; the rest
        // (20 GB = 24000) earns the aggregate.
        {"small children gathered", kids({50, 30, 2, 2, 2, 2, 2}), {"f:/k0", "f:/k1", "more:f:/box"}},
        // One child left out whose aggregate tile would be under 63 × 45: dropped.
        {"aggregate too small", kids({50, 38, 10, 2}), {"f:/k0", "f:/k1", "f:/k2"}},
        // Left-out share under 1200 square points: no aggregate.
        {"no aggregate", kids({60, 39.5, 0.5}), {"f:/k0", "f:/k1"}},
        // Nothing big enough.
        {"only the aggregate", kids({2, 2, 2}), {"more:f:/box"}},
    };
    for (const Case& c : cases) {
        a.innerCache.clear();
        // Cleared so each case chooses afresh instead of reusing the previous case's stored
        // choice.
        const QList<PreviewEntry> got = innerLayout(a, box, c.children, area);
        EXPECT_EQ(ids(got), c.chosen) << c.what;
        // Only listed children must reach 63 × 45; the aggregate is exempt.
        for (const PreviewEntry& e : got)
            if (!e.node.id.startsWith("more:")) {
                EXPECT_GE(e.rect.width(), 63) << c.what;
                EXPECT_GE(e.rect.height(), 45) << c.what;
            }
    }
    // The aggregate holds the container's size its listed children don't.
    a.innerCache.clear();
    const QList<PreviewEntry> got = innerLayout(a, box, kids({50, 30, 2, 2, 2, 2, 2}), area);
    // The aggregate's name and count give the five children left out, and its kind is the box's
    // kind.
    EXPECT_EQ(got.last().node.name, "5 more");
    EXPECT_DOUBLE_EQ(got.last().node.gb, 20); // 100 − 80, not the 10 of the children
    EXPECT_EQ(got.last().node.kind, box.kind);
    EXPECT_EQ(got.last().node.count, 5);
}

TEST(Preview, ConsidersAtMostFortyChildren)
{
    MapAnim a;
    QList<Node> many;
    for (int i = 0; i < 60; ++i)
        many.append(fileNode(QStringLiteral("k%1").arg(i), 1));
    // Sixty equal children in a large area: only the first forty can be listed, and the other
    // twenty form the aggregate.
    const QList<PreviewEntry> got = innerLayout(a, folderNode("box", 60), many, {0, 0, 4000, 3000});
    EXPECT_EQ(got.size(), 41); // 40 children and the aggregate of 20
    EXPECT_EQ(got.last().node.name, "20 more");
}

TEST(Preview, TheChoiceIsKeptWhileHoveredAndRenewedAtRest)
{
    MapAnim a;
    const Node box = folderNode("box", 100);
    const QList<Node> children = kids({50, 38, 10, 2});
    innerLayout(a, box, children, {0, 0, 400, 300});
    const QString key = a.innerCache.value(box.id).key;
    a.hovered = QStringLiteral("f:/box");
    // While the box is hovered, the stored key stays even though the area changed.
    innerLayout(a, box, children, {0, 0, 160, 120}); // a new key, but frozen
    EXPECT_EQ(a.innerCache.value(box.id).key, key);
    a.hovered.reset();
    a.growing = true;
    // growing also freezes the key. Only with neither set is it renewed, here for four children in
    // 160 × 120.
    innerLayout(a, box, children, {0, 0, 160, 120});
    EXPECT_EQ(a.innerCache.value(box.id).key, key);
    a.growing = false;
    innerLayout(a, box, children, {0, 0, 160, 120});
    EXPECT_EQ(a.innerCache.value(box.id).key, previewKey(4, {160, 120}));
}

TEST(Preview, TheHoveredChildGrowsInItsPlace)
{
    MapAnim a;
    const Node box = folderNode("box", 100);
    const QList<Node> children = kids({50, 30, 2, 2, 2, 2, 2});
    const QRectF area(5, 34, 400, 300);
    const QList<PreviewEntry> rest = innerLayout(a, box, children, area);
    // A hover progress of 1 on k1 scales its weight by 1.45 without changing which children are
    // shown.
    a.innerHp.insert("f:/k1", 1);
    const QList<PreviewEntry> hot = innerLayout(a, box, children, area);
    ASSERT_EQ(ids(hot), ids(rest));
    const double share = hot[1].rect.width() * hot[1].rect.height() / (400.0 * 300);
    // k1 weighs 30 × 1.45 among 50 + 30 × 1.45 + 20 (the aggregate).
    EXPECT_NEAR(share, 30 * 1.45 / (50 + 30 * 1.45 + 20), 1e-9);
    // Because the area is offset, this also checks that the grown child is placed relative to the
    // area's origin.
    EXPECT_TRUE(area.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(hot[1].rect));
}

} // namespace nookly
