#pragma once

#include "model/Node.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace nookly {

// What the arc view watches of the model: read together, compared between reads.
struct ArcWatch {
    QList<Node> level; // the current level's nodes
    double minGB = 0;
    qsizetype depth = 0;
    QString title; // the last opened level's title, or "Total"
    QSet<QString> selection;
    qint64 backTick = 0;
    bool arcShown = true;
    double freeGB = 0;
};

// Everything the arc view reads of the application model and every change it
// asks of it. The program hands it the real model (`AppModelArc`); tests a small
// model of their own, so the clicks and the exits run without the rest.
class ArcModel {
public:
    virtual ~ArcModel() = default;

    // Reads what the view follows; a change of any of it calls the view back.
    virtual ArcWatch watch() const = 0;

    virtual bool isSelected(const QString& id) const = 0;
    virtual std::optional<QString> deleteBlock(const Node& node) const = 0;
    virtual bool drawerShown() const = 0;

    virtual void open(const Node& node) = 0;
    virtual void openAnimated(const Node& node) = 0; // inside a 0.34 s spring
    virtual void back() = 0;
    virtual void inspect(const Node& node) = 0;
    virtual void closeDrawer() = 0; // inside a 0.3 s spring
    virtual void toggleSelect(const Node& node) = 0;
    virtual void flash(const QString& text) = 0;
    virtual void askToDelete(const Node& node) = 0; // the one-node confirmation
    virtual void reveal(const QString& path) = 0;
};

} // namespace nookly
