#pragma once

#include "results/boxmap/NodeStandIn.h"

#include <QList>
#include <QString>

namespace nookly {

// What the box map reads of the application model and the two moves it makes
// there. The view hands the real model through an adapter; tests hand a small
// one of their own, so planning, the step and the zooms run without a window.
class MapModel {
public:
    virtual ~MapModel() = default;
    virtual QString levelSig() const = 0;
    virtual QList<DiskLevel> stack() const = 0;
    virtual qsizetype depth() const = 0;
    virtual QList<Node> levelNodes(const QList<DiskLevel>& stack) const = 0;
    virtual QList<Node> plan(double area, const QList<DiskLevel>& stack) const = 0;
    virtual QList<Node> plan(double area) const = 0;
    virtual void open(const Node& node) = 0;
    virtual void back() = 0;
};

} // namespace nookly
