/*
 * Checks the value rules of Node and DiskLevel: which fields take part in equality and hashing,
 * and that copies of a Node share its bucket list. A local helper builds code nodes that differ
 * only in id, size and name.
 */
#include "model/Node.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace nookly {

using nookly::DiskLevel;
using nookly::Node;

namespace {
Node node(const char* id, double gb, const char* name = "n")
{
    return Node(QString::fromLatin1(id), QString::fromLatin1(name), gb, Kind::code, QString());
}
} // namespace

TEST(NodeValue, EqualByIdAndSizeOnly)
{
    // Name, kind, path and item are ignored by equality; only id and size count.
    EXPECT_EQ(node("f:/a", 1, "one"), node("f:/a", 1, "other"));
    Node withItem(QStringLiteral("f:/a"), QStringLiteral("x"), 1, Kind::media, QStringLiteral("/a"), true, 3, Item{});
    EXPECT_EQ(withItem, node("f:/a", 1));
    EXPECT_NE(node("f:/a", 1), node("f:/a", 2));
    EXPECT_NE(node("f:/a", 1), node("f:/b", 1));
    // A NaN size makes a node unequal even to itself, because the size comparison fails.
    const Node nan = node("f:/a", std::nan(""));
    EXPECT_FALSE(nan == nan) << "a size that is no number equals nothing";
}

TEST(NodeValue, SameIdHashesAlikeAndBothStayInASet)
{
    // The hash uses the id alone, so nodes of one id but different sizes hash alike yet stay two
    // entries in a set.
    EXPECT_EQ(qHash(node("f:/a", 1)), qHash(node("f:/a", 2)));
    QSet<Node> set{node("f:/a", 1), node("f:/a", 2)};
    EXPECT_EQ(set.size(), 2);
}

TEST(NodeValue, CopiesShareTheHeavyParts)
{
    const Node bucket(QStringLiteral("others-0"), QStringLiteral("Others"), 2, Kind::system, QString(), false, 2,
                      std::nullopt, QList<Node>{node("f:/a", 1), node("f:/b", 1)});
    const Node copy = bucket;
    // A copy points at the same bucket list rather than a list of its own.
    EXPECT_EQ(copy.others.get(), bucket.others.get());
    EXPECT_EQ(copy.others->size(), 2);
    EXPECT_FALSE(copy.item);
    EXPECT_FALSE(copy.group);
    const Node emptyGroup(QStringLiteral("g:code"), QStringLiteral("Projects"), 0, Kind::code, QString(), false, 0,
                          std::nullopt, std::nullopt, QList<Node>{});
    EXPECT_TRUE(emptyGroup.group) << "an empty list is not the same as none";
}

TEST(LevelValue, EqualityAndHashFollowOrderAndPresence)
{
    const QList<Node> ab{node("f:/a", 1), node("f:/b", 2)};
    const QList<Node> ba{node("f:/b", 2), node("f:/a", 1)};
    // The base level; each case changes one part of it.
    const DiskLevel base{QStringLiteral("x"), ab, QStringLiteral("f:/x"), 0x112233u};
    // The order of the nodes, the id a level came from and its tint all count: an empty id differs
    // from none, and a zero tint differs from none.
    struct Case {
        DiskLevel other;
        bool equal;
    } cases[] = {
        {{QStringLiteral("x"), ab, QStringLiteral("f:/x"), 0x112233u}, true},
        {{QStringLiteral("x"), ba, QStringLiteral("f:/x"), 0x112233u}, false},
        {{QStringLiteral("x"), ab, QString(), 0x112233u}, false},
        {{QStringLiteral("x"), ab, std::nullopt, 0x112233u}, false},
        {{QStringLiteral("x"), ab, QStringLiteral("f:/x"), std::nullopt}, false},
        {{QStringLiteral("x"), ab, QStringLiteral("f:/x"), 0u}, false},
        {{QStringLiteral("y"), ab, QStringLiteral("f:/x"), 0x112233u}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal);
        if (c.equal) {
            // Equal levels must hash alike.
            EXPECT_EQ(qHash(base), qHash(c.other));
        }
    }
    // The hash, too, tells a missing id from an empty one.
    EXPECT_NE(qHash(DiskLevel{QStringLiteral("x"), {}, std::nullopt, std::nullopt}),
              qHash(DiskLevel{QStringLiteral("x"), {}, QString(), std::nullopt}));
}

} // namespace nookly
