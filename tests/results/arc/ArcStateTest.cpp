#include "ArcTestNodes.h"

#include "results/arc/ArcNodes.h"
#include "results/arc/ArcState.h"
#include "results/arc/Hash.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

using namespace nookly;
using namespace nookly::test;

namespace {

// Steps until `step` reports rest (or `limit` frames); the number of frames run.
int framesToRest(ArcState& s, const QList<Node>& nodes, int limit = 1000)
{
    int n = 0;
    while (n < limit) {
        ++n;
        if (!s.step(nodes))
            return n;
    }
    return n;
}

} // namespace

TEST(HashOf, WalksUnicodeScalarsAndStaysIn31Bits)
{
    struct Case {
        QString text;
        std::int64_t hash;
    } cases[] = {
        {QString(), 7},
        {QStringLiteral("a"), 314},
        {QStringLiteral("abc"), 304891},
        // U+1F600 is one scalar (two UTF-16 units): 7 × 31 + 0x1F600.
        {QString::fromUcs4(U"\U0001F600"), 7 * 31 + 0x1F600},
        // Long texts wrap within 31 bits after every step.
        {QStringLiteral("f:/home/me/Library/Caches/com.example.some-long-name"), -1},
    };
    for (const Case& c : cases) {
        const std::int64_t h = hashOf(c.text);
        EXPECT_GE(h, 0) << c.text.toStdString();
        EXPECT_LE(h, (std::int64_t(1) << 31) - 1);
        if (c.hash >= 0) {
            EXPECT_EQ(h, c.hash) << c.text.toStdString();
        }
    }
    // Masking after each step, not at the end: the same as a reference walk.
    std::int64_t ref = 7;
    for (const uint s : QStringLiteral("f:/home/me/Library/Caches/com.example.some-long-name").toUcs4())
        ref = (ref * 31 + s) % (std::int64_t(1) << 31);
    EXPECT_EQ(hashOf(QStringLiteral("f:/home/me/Library/Caches/com.example.some-long-name")), ref);
}

TEST(ArcTarget, SizesFollowTheSquareRootOfTheShareOfTheLargest)
{
    const Node big = folder(QStringLiteral("big"), 16);
    const Node quarter = folder(QStringLiteral("quarter"), 4);
    const Node empty = file(QStringLiteral("empty"), 0);
    const auto t = ArcState::target({big, quarter, empty});
    const double f = 0.94 + double(hashOf(big.id) % 10) / 100;
    EXPECT_DOUBLE_EQ(t[big.id].L, 260);
    EXPECT_DOUBLE_EQ(t[big.id].W, 96 * f);
    EXPECT_DOUBLE_EQ(t[big.id].H, 80);
    EXPECT_DOUBLE_EQ(t[quarter.id].L, 160); // g = 0.5
    EXPECT_DOUBLE_EQ(t[empty.id].L, 60);
    EXPECT_EQ(t[empty.id].ord, 2);

    // A bucket alone: maxGB is 1, and the bucket gets g = 0.28.
    const Node others = bucket({file(QStringLiteral("x"), 3)});
    const auto b = ArcState::target({others});
    EXPECT_DOUBLE_EQ(b[others.id].L, 116);
    EXPECT_DOUBLE_EQ(b[others.id].H, 46.88);

    // Every node at 0 GB: the floor keeps it defined, all get the smallest size.
    const auto z = ArcState::target({file(QStringLiteral("a"), 0), file(QStringLiteral("b"), 0)});
    for (const ArcTarget& x : z)
        EXPECT_DOUBLE_EQ(x.L, 60);

    // The later of two nodes with one id wins.
    const Node again = folder(QStringLiteral("big"), 4);
    const auto d = ArcState::target({big, again});
    EXPECT_EQ(d.size(), 1);
    EXPECT_EQ(d[big.id].ord, 1);
}

TEST(ArcStep, PresenceSpringFrameCounts)
{
    // Growing in: full presence (clamped) on frame 15, rest on frame 32. The
    // clamp keeps the velocity, so the spring's swing decides when it settles.
    ArcState s;
    const QList<Node> one{folder(QStringLiteral("a"), 1)};
    int full = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        const bool more = s.step(one);
        const ArcBlock& b = s.blocks.begin().value();
        EXPECT_LE(b.w, 1.0);
        if (b.w >= 1 && !full)
            full = frame;
        if (!more) {
            EXPECT_EQ(frame, 32);
            break;
        }
    }
    EXPECT_EQ(full, 15);
    EXPECT_EQ(s.blocks.begin().value().w, 1.0);
    EXPECT_EQ(s.blocks.begin().value().vw, 0.0);

    // Shrinking away from rest: gone (removed) on frame 15.
    int gone = 0;
    for (int frame = 1; frame <= 40 && !gone; ++frame) {
        s.step({});
        if (s.blocks.isEmpty())
            gone = frame;
    }
    EXPECT_EQ(gone, 15);
}

TEST(ArcStep, NewBlocksWaitThreeFramesApartLargestFirst)
{
    ArcState s;
    const QList<Node> three = folders(3);
    s.step(three);
    // Assigned 0, 3 and 6; after this frame's countdown they read 0, 2 and 5.
    EXPECT_EQ(s.blocks[three[0].id].wait, 0);
    EXPECT_EQ(s.blocks[three[1].id].wait, 2);
    EXPECT_EQ(s.blocks[three[2].id].wait, 5);
    EXPECT_GT(s.blocks[three[0].id].w, 0);
    EXPECT_EQ(s.blocks[three[2].id].w, 0);
    // Growth starts in frames 1, 4 and 7.
    for (int frame = 2; frame <= 7; ++frame)
        s.step(three);
    EXPECT_GT(s.blocks[three[2].id].w, 0);
}

TEST(ArcStep, WaitingIsMovement)
{
    ArcState s;
    const QList<Node> two = folders(2);
    s.step(two);
    s.blocks[two[0].id].w = 1; // settled, only the second one waits
    s.blocks[two[0].id].vw = 0;
    s.blocks[two[1].id].wait = 2;
    EXPECT_TRUE(s.step(two));
}

// The move to the Trash inside the shown folder: only sizes change. Sizes used
// to ease without counting as movement, so frames stopped part of the way.
TEST(ArcStep, ASizeOnlyChangeRunsUntilTheSizesArrive)
{
    ArcState s;
    QList<Node> nodes{folder(QStringLiteral("a"), 4), folder(QStringLiteral("b"), 2)};
    framesToRest(s, nodes);
    nodes[1].gb = 0.5; // b shrinks to a quarter: its g halves
    const auto target = ArcState::target(nodes)[nodes[1].id];
    const int frames = framesToRest(s, nodes);
    EXPECT_GT(frames, 20); // 12 % a frame from 80 units away to within 0.05
    EXPECT_EQ(s.blocks[nodes[1].id].L, target.L); // snapped, not stuck part of the way
    EXPECT_EQ(s.blocks[nodes[1].id].W, target.W);
    EXPECT_EQ(s.blocks[nodes[1].id].H, target.H);
}

TEST(ArcStep, EmptyListShrinksEveryBlockThenReportsTheCamera)
{
    ArcState s;
    framesToRest(s, folders(3));
    int frames = 0;
    while (!s.blocks.isEmpty() && frames < 100) {
        EXPECT_TRUE(s.step({}));
        ++frames;
    }
    EXPECT_TRUE(s.blocks.isEmpty());
    s.fitMoving = true;
    EXPECT_TRUE(s.step({}));
    s.fitMoving = false;
    EXPECT_FALSE(s.step({}));
}

TEST(ArcStep, LeavingRunsItsActionOnceAfterTheFrame)
{
    int ran = 0;
    ArcState empty;
    empty.leaving = [&] { ++ran; };
    EXPECT_TRUE(empty.step({}));
    EXPECT_FALSE(empty.leaving);
    EXPECT_EQ(ran, 0); // queued, never inside the step
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);

    ArcState s;
    const QList<Node> nodes = folders(4);
    s.nodes = nodes;
    framesToRest(s, nodes);
    s.exitEnd = 1.0;
    s.leaving = [&] { ++ran; };
    int frames = 0;
    while (s.leaving && frames < 100) {
        EXPECT_TRUE(s.step(nodes));
        ++frames;
    }
    EXPECT_LT(frames, 30);
    EXPECT_TRUE(s.blocks.isEmpty());
    EXPECT_TRUE(s.nodes.isEmpty());
    EXPECT_FALSE(s.exitEnd);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2);
}

TEST(ArcStep, HoverFollowsTheFocusAndFadesWhenTheTargetGoes)
{
    ArcState s;
    const QList<Node> nodes = folders(2);
    framesToRest(s, nodes);
    s.focus = nodes[0].id;
    s.step(nodes);
    EXPECT_NEAR(s.blocks[nodes[0].id].hv, 0.1, 1e-12);
    framesToRest(s, nodes);
    EXPECT_EQ(s.blocks[nodes[0].id].hv, 1.0);
    // The focused block loses its target: hover eases back while it shrinks.
    s.step({nodes[1]});
    EXPECT_NEAR(s.blocks[nodes[0].id].hv, 0.9, 1e-12);
}

TEST(ArcStep, ABlockThatGetsItsTargetBackGrowsWithoutWaiting)
{
    ArcState s;
    const QList<Node> nodes = folders(3);
    framesToRest(s, nodes);
    for (int i = 0; i < 3; ++i)
        s.step({nodes[0]});
    const double w = s.blocks[nodes[2].id].w;
    EXPECT_LT(w, 1);
    s.step(nodes);
    EXPECT_EQ(s.blocks[nodes[2].id].wait, 0);
}

TEST(ArcNodes, FourteenBlocksAtMostWithABucketOfTheRest)
{
    EXPECT_EQ(arcNodes(folders(14), 0, 0).size(), 14);
    const QList<Node> fifteen = folders(15);
    const QList<Node> shown = arcNodes(fifteen, 0, 0);
    ASSERT_EQ(shown.size(), 14);
    const Node& b = shown.last();
    EXPECT_EQ(b.id, QStringLiteral("others-0"));
    EXPECT_EQ(b.name, QStringLiteral("Others"));
    EXPECT_EQ(b.count, 2);
    ASSERT_TRUE(b.others);
    EXPECT_EQ(b.others->size(), 2);
    EXPECT_DOUBLE_EQ(b.gb, fifteen[13].gb + fifteen[14].gb);
    EXPECT_TRUE(b.path.isEmpty());
    EXPECT_EQ(arcNodes(fifteen, 0, 1).last().id, QStringLiteral("others-1"));

    // The size floor first, then the largest first, equal sizes in level order.
    QList<Node> level{file(QStringLiteral("tiny"), 0.01), file(QStringLiteral("x"), 2), file(QStringLiteral("y"), 3),
                      file(QStringLiteral("z"), 2)};
    const QList<Node> floored = arcNodes(level, 0.02, 0);
    ASSERT_EQ(floored.size(), 3);
    EXPECT_EQ(floored[0].name, QStringLiteral("y"));
    EXPECT_EQ(floored[1].name, QStringLiteral("x"));
    EXPECT_EQ(floored[2].name, QStringLiteral("z"));
}
