#pragma once

#include "model/Node.h"

#include <QWidget>

namespace nookly {

class ActionTile;
class AppModel;
class Backdrop;

// The drawer's panel for one node: icon, name and close button; what it is; the
// other account it belongs to; the biggest entries inside a folder; the size in
// large digits; a short verdict; and the Open, Show in Folder and Delete tiles.
// Built from the model when made; the drawer makes a new one for another node.
// The widget reaches `shadowRoom` beyond the panel on each side for its shadow;
// clicks there are not the panel's.
class DrawerPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 344;
    static constexpr int shadowRoom = 40;

    DrawerPanel(AppModel& model, const Node& node, QWidget* parent = nullptr);

    const Node& node() const { return node_; }
    QRect panelRect() const { return rect().adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom); }

    // The parts as built (tests): null when the node has none.
    QWidget* pill() const { return pill_; }
    QWidget* owner() const { return owner_; }
    QWidget* details() const { return details_; }
    QWidget* what() const { return what_; }
    QWidget* close() const { return close_; }
    ActionTile* openTile() const { return open_; }
    ActionTile* showTile() const { return show_; }
    ActionTile* deleteTile() const { return delete_; }
    const Backdrop& backdrop() const { return *backdrop_; }

    // The pill's text for a node, none when it has none.
    static std::optional<QString> pillText(const Node& node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Node node_;
    Backdrop* backdrop_;
    QWidget* pill_ = nullptr;
    QWidget* owner_ = nullptr;
    QWidget* details_ = nullptr;
    QWidget* what_ = nullptr;
    QWidget* close_ = nullptr;
    ActionTile* open_ = nullptr;
    ActionTile* show_ = nullptr;
    ActionTile* delete_ = nullptr;
};

} // namespace nookly
