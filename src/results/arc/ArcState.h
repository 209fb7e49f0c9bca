#pragma once

#include "model/Node.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace nookly {

// The size and place in line one block should have.
struct ArcTarget {
    double L = 0; // radial length, in ring units
    double W = 0; // tangential width
    double H = 0; // height
    std::int64_t ord = 0;
    Node node;
};

// One animated block of the arc view.
struct ArcBlock {
    Node node;
    double w = 0;  // presence, 0 absent … 1 shown
    double vw = 0; // presence velocity, per frame
    double hv = 0; // hover amount
    double L = 0;
    double W = 0;
    double H = 0;
    std::int64_t ord = 0;
    std::int64_t wait = 0; // frames left before it starts to appear
    double th = 0;         // angle on the ring, written by the drawing
};

// A block's outline on screen, for the hit test and the hover.
struct ArcHull {
    QString id;
    QPolygonF outline;
    double depth = 0; // larger is nearer
};

// Hit rectangles of a block's action bar; `info` is null when it has none.
struct ArcActions {
    QRectF finder;
    QRectF trash;
    QRectF info;
    QRectF zone;
};

struct ArcFit {
    double s = 1;
    double x = 0;
    double y = 0;
};

// The arc view's animation state. Everything here moves per frame, never per
// second: the view calls `step` once for every frame it draws, and tests call it
// directly. Lives on the GUI thread with its view.
class ArcState {
public:
    using B = ArcBlock;

    QHash<QString, B> blocks;
    std::optional<QString> focus;
    // While set, every block shrinks away; when they are gone it runs once,
    // queued to the event loop after the frame.
    std::function<void()> leaving;
    std::optional<double> exitEnd;
    QList<ArcHull> hulls;           // drawing order, far to near
    std::optional<ArcFit> fit;
    bool fitMoving = false;
    QList<Node> nodes;
    bool dirty = false;
    QHash<QString, ArcActions> actions;
    std::optional<QPointF> pointer;

    static QHash<QString, ArcTarget> target(const QList<Node>& nodes);

    // Advances every block by one frame toward the targets of `nodes` (none
    // while leaving); true when another frame is needed.
    bool step(const QList<Node>& nodes);
};

inline bool isBucket(const Node& node)
{
    return node.others != nullptr;
}

} // namespace nookly
