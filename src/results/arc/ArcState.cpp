/*
 * Animates the arc's blocks one frame at a time. target turns the nodes into goal sizes and an
 * order. step adds new blocks in staggered turns, eases every block's sizes, presence and hover
 * toward their goals, and drops blocks that have faded out. While leaving is set there are no
 * targets, so every block shrinks. Once all blocks are nearly gone, the state is emptied and the
 * stored action is queued on the event loop.
 */
#include "results/arc/ArcState.h"

#include "results/arc/Hash.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr double kEase = 0.12;     // sizes move this part of the way per frame
constexpr double kSizeSnap = 0.05; // …and snap once this close
constexpr double kHoverEase = 0.1;

// Moves `value` a step toward `goal`; true while it still has a way to go.
bool easeSize(double& value, double goal)
{
    // With kEase 0.12, a length moving from 60 toward 260 reaches 84 after one frame.
    value += (goal - value) * kEase;
    if (std::abs(goal - value) > kSizeSnap)
        return true;
    value = goal;
    return false;
}

} // namespace

QHash<QString, ArcTarget> ArcState::target(const QList<Node>& nodes)
{
    double maxGB = 0;
    bool any = false;
    for (const Node& n : nodes)
        if (!isBucket(n)) {
            // The largest non-bucket size scales every block; with no such node it is 1, and the
            // floor keeps the division finite.
            maxGB = any ? std::max(maxGB, n.gb) : n.gb;
            any = true;
        }
    if (!any)
        maxGB = 1;
    maxGB = std::max(maxGB, 1e-9);

    QHash<QString, ArcTarget> targets;
    targets.reserve(nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        // Blocks scale with the square root of their share of the largest: a node at a quarter of
        // it gets g 0.5, so L is 160 and H is 57; a bucket always uses 0.28.
        const double g = isBucket(n) ? 0.28 : std::sqrt(std::max(n.gb, 0.0) / maxGB);
        const std::int64_t h = hashOf(n.id);
        // The width is multiplied by a factor taken from the id's hash, so equal sizes still
        // differ slightly.
        targets.insert(n.id, ArcTarget{60 + 200 * g, (44 + 52 * g) * (0.94 + double(h % 10) / 100), 34 + 46 * g,
                                       std::int64_t(i), n});
    }
    return targets;
}

bool ArcState::step(const QList<Node>& given)
{
    bool moved = false;
    const QHash<QString, ArcTarget> targets = leaving ? QHash<QString, ArcTarget>{} : target(given);

    // New blocks enter three frames apart, the largest first.
    QList<const ArcTarget*> entering;
    for (const ArcTarget& t : targets)
        if (!blocks.contains(t.node.id))
            entering.append(&t);
    // Sorting by ord follows the nodes' order, so the first entrant waits 0 frames, the next 3,
    // then 6.
    std::sort(entering.begin(), entering.end(), [](const ArcTarget* a, const ArcTarget* b) { return a->ord < b->ord; });
    for (qsizetype k = 0; k < entering.size(); ++k) {
        const ArcTarget& t = *entering[k];
        B b;
        b.node = t.node;
        b.L = t.L;
        b.W = t.W;
        b.H = t.H;
        b.ord = t.ord;
        b.wait = 3 * std::int64_t(k);
        blocks.insert(t.node.id, b);
        moved = true;
    }

    const QList<QString> ids = blocks.keys();
    for (const QString& id : ids) {
        B& b = blocks[id];
        const auto t = targets.constFind(id);
        const bool hasTarget = t != targets.cend();
        if (hasTarget) {
            b.node = t->node;
            b.ord = t->ord;
            // A size still on its way is movement, or frames would stop with
            // the block part of the way there.
            moved |= easeSize(b.L, t->L);
            moved |= easeSize(b.W, t->W);
            moved |= easeSize(b.H, t->H);
        }
        if (b.wait >= 1) {
            --b.wait;
            moved = true;
            continue;
        }

        const double goal = hasTarget ? 1 : 0;
        const double old = b.w;
        // Presence is a damped spring: the velocity keeps 0.8 of itself and gains 0.03 of the gap,
        // so from 0 toward 1 the first step gives vw 0.03.
        b.vw = b.vw * 0.8 + (goal - old) * 0.03;
        bool gone;
        if (std::abs(goal - old) > 0.002 || std::abs(b.vw) > 0.001) {
            // Clamped without touching the velocity: the spring keeps its swing.
            b.w = std::clamp(old + b.vw, 0.0, 1.0);
            gone = b.w < 0.01;
            moved = true;
        } else {
            b.w = goal;
            b.vw = 0;
            gone = !hasTarget;
        }

        const double hoverGoal = hasTarget && focus && *focus == id ? 1 : 0;
        if (std::abs(hoverGoal - b.hv) > 0.003) {
            b.hv += (hoverGoal - b.hv) * kHoverEase;
            moved = true;
        } else {
            b.hv = hoverGoal;
        }

        // A block without a target is removed only once it has faded out or settled at zero.
        if (!hasTarget && gone)
            blocks.remove(id);
    }

    if (leaving) {
        const bool allGone =
            std::all_of(blocks.cbegin(), blocks.cend(), [](const B& b) { return b.w < 0.02; });
        if (allGone) {
            // The action is moved out and cleared before the state is emptied, so a leaving set
            // while it runs is not erased.
            std::function<void()> action = std::move(leaving);
            leaving = nullptr;
            blocks.clear();
            exitEnd.reset();
            nodes.clear();
            if (action)
                QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
        }
        // While leaving, frames keep coming until the action has been queued.
        return true;
    }
    return moved || fitMoving;
}

} // namespace nookly
