#pragma once

#include "results/boxmap/Layout.h"
#include "model/Node.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace nookly {

// One planned level of the box map: the box ids in layout order (shown nodes
// largest first, the Others slot, then the hidden nodes), the rows planned over
// them once, and the node of each id. Per-box state elsewhere is kept in vectors
// aligned with `order`, so a frame looks nothing up by text.
struct MapLevel {
    QString sig;
    QStringList order;
    std::vector<RowSpec> rows;
    // The node of each id: the level's own list, shared with the model rather
    // than copied (a level can hold tens of thousands), and the Others node.
    QList<Node> nodes;
    std::vector<int> source;   // aligned with `order`: place in `nodes`, -1 for the slot
    std::optional<Node> others;
    std::optional<std::uint32_t> tint;
    QHash<QString, int> index; // id -> place in `order`

    int indexOf(const QString& id) const { return index.value(id, -1); }
    const Node* node(int i) const
    {
        if (i < 0 || size_t(i) >= source.size())
            return nullptr;
        const int k = source[size_t(i)];
        return k >= 0 ? &std::as_const(nodes)[k] : others ? &*others : nullptr;
    }
    const Node* node(const QString& id) const { return node(indexOf(id)); }
};

// A zoom into or out of one box of `ghost` (the level left behind).
struct MapZoom {
    MapLevel ghost;
    std::vector<double> gval; // aligned with ghost.order
    QString key;
    double t = 0;
    double dir = 1;
    double r0 = 0;
    double L = 0;
    double O = 0;
    std::function<void(MapZoom& ended)> done; // runs once, after the zoom was cleared
    bool finishing = false;
    std::uint64_t serial = 0; // tells a posted end which zoom it belongs to
};

struct BoxActions {
    QRectF open;   // zero: the box has no Details button
    QRectF remove; // the trash button
};

struct PreviewEntry {
    Node node;
    QRectF rect;
};

struct PreviewChoice {
    QString key;
    QList<Node> items;
    SplitPlan plan;
};

struct MapTip {
    QString text;
    QRectF anchor;
};

// The box map's animation state: one per view, touched on the GUI thread only.
struct MapAnim {
    bool dirty = false;
    MapLevel lvl;
    std::vector<double> val; // animated value (GB) per box of lvl.order
    std::vector<double> hw;  // hover growth factor, 1 = normal
    std::vector<double> hp;  // hover progress 0...1
    QString replannedFor;
    double relayout = 1.0;
    std::vector<double> bloom; // fade-in per box while a zoom runs; empty: all shown
    std::optional<QString> hovered;
    std::vector<QRectF> rects;   // this frame's rectangle per box of lvl.order
    std::vector<int> hittable;   // indexes of boxes wide enough to take the pointer
    std::optional<MapZoom> zoom;
    std::optional<QRectF> zoomRect;
    QHash<QString, BoxActions> actions;
    QHash<QString, QList<PreviewEntry>> inner;
    std::optional<QString> innerHot;
    QHash<QString, double> innerHp;
    std::optional<std::pair<QString, double>> growFor;
    bool growing = false;
    QHash<QString, PreviewChoice> innerCache;
    std::optional<QPointF> pointer;
    std::optional<MapTip> tip;
    std::vector<QRectF> ghostRects; // aligned with zoom->ghost.order
    double lastStep = 0;
    std::uint64_t zoomSerial = 0;

    int hoveredIndex() const { return hovered ? lvl.indexOf(*hovered) : -1; }
    QRectF rectOf(const QString& id) const
    {
        const int i = lvl.indexOf(id);
        return i >= 0 && i < int(rects.size()) ? rects[size_t(i)] : QRectF();
    }
    bool hasRect(const QString& id) const
    {
        const int i = lvl.indexOf(id);
        return i >= 0 && i < int(rects.size());
    }
    double valueOf(const QString& id, double missing = 0) const
    {
        const int i = lvl.indexOf(id);
        return i >= 0 && i < int(val.size()) ? val[size_t(i)] : missing;
    }
    // Replaces the level, carrying every box's value, growth and progress over
    // by id; ids new to the level start at 0, 1 and 0. State of boxes that left
    // is dropped with them.
    void adopt(MapLevel level);
};

// s(x) = x·x·(3 − 2x)
constexpr double smooth(double x) { return x * x * (3 - 2 * x); }

} // namespace nookly
