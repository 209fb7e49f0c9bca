#pragma once

#include "model/Node.h"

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
// asks of it. The view works through this port: the program hands it the real
// model (`AppModelMap`), tests a small model of their own, so planning, the step,
// the zooms, the drawing and the clicks run without the rest of the program.
class MapModel {
public:
    virtual ~MapModel() = default;

    // Levels.
    virtual QString levelSig() const = 0;
    virtual QList<DiskLevel> stack() const = 0;
    virtual qsizetype depth() const = 0;
    virtual QList<Node> levelNodes(const QList<DiskLevel>& stack) const = 0;
    virtual QList<Node> plan(double area, const QList<DiskLevel>& stack) const = 0;
    virtual QList<Node> plan(double area) const = 0;
    virtual QList<Node> folderNodes(const QString& path) const = 0;
    virtual void open(const Node& node) = 0;
    virtual void back() = 0;

    // Selection and deletion.
    virtual bool isSelected(const QString& id) const = 0;
    virtual std::optional<QString> deleteBlock(const Node& node) const = 0;
    virtual void toggleSelect(const Node& node) = 0;
    virtual void flash(const QString& text) = 0;
    virtual void askToDelete(const Node& node) = 0; // the one-node confirmation

    // The drawer.
    virtual bool drawerShown() const = 0;
    virtual void inspect(const Node& node) = 0;
    virtual void showInDrawer(const Node& node) = 0; // 0.34 s spring
    virtual void closeDrawer() = 0;                  // 0.3 s spring
    // `open` inside a spring of `response` seconds.
    virtual void openAnimated(const Node& node, double response) = 0;

    // What the map watches, read so that a change of any of it calls the
    // view back; and the open request, taken (cleared) when answered.
    virtual MapWatch watch() const = 0;
    virtual std::optional<Node> takeOpenRequest() = 0;
};

} // namespace nookly
