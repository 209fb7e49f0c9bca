#pragma once

#include "model/Node.h"
#include "model/ResultsPort.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace nookly {

// What the model changes that the map answers (compared between two reads).
struct MapWatch {
    QString sig;
    double slider = 0;
    QSet<QString> selection;
    std::optional<QString> openRequest; // id
    qint64 backTick = 0;
    bool mapShown = true;
    friend bool operator==(const MapWatch&, const MapWatch&) = default;
};

// Everything the box map reads of the application model and every change it
// asks of it, beyond what it shares with the arc view. The view works through
// this port: the program hands it the real model (`AppModelMap`), tests a small
// model of their own, so planning, the step, the zooms, the drawing and the
// clicks run without the rest of the program.
class MapModel : public virtual ResultsPort {
public:
    // Levels.
    virtual QString levelSig() const = 0;
    virtual QList<DiskLevel> stack() const = 0;
    virtual qsizetype depth() const = 0;
    virtual QList<Node> levelNodes(const QList<DiskLevel>& stack) const = 0;
    virtual QList<Node> plan(double area, const QList<DiskLevel>& stack) const = 0;
    virtual QList<Node> plan(double area) const = 0;
    virtual QList<Node> folderNodes(const QString& path) const = 0;

    // The drawer shows `node`, inside `inspectSpring`.
    virtual void showInDrawer(const Node& node) = 0;

    // What the map watches, read so that a change of any of it calls the
    // view back; and the open request, taken (cleared) when answered.
    virtual MapWatch watch() const = 0;
    virtual std::optional<Node> takeOpenRequest() = 0;
};

} // namespace nookly
