#pragma once

#include "model/Node.h"

#include <QList>
#include <QString>

namespace nookly {

// What one confirmation asks: its title, the message under it and the label of
// its destructive button (the other button is always Cancel).
struct ConfirmTexts {
    QString title;
    QString message;
    QString confirm;
    friend bool operator==(const ConfirmTexts&, const ConfirmTexts&) = default;
};

// Moving the selected nodes, of `gb` together, to the Trash. Other accounts'
// nodes ask for the administrator password, so the message names each such
// account once, sorted.
ConfirmTexts selectionTexts(const QList<Node>& selected, double gb);

// Moving one node to the Trash: "Delete" for a simulator device item (the
// simulator tool removes it); the administrator sentence for another account's
// node, else the item's own words on removing it.
ConfirmTexts nodeTexts(const Node& node);

// Emptying a Trash of `trashGB`.
ConfirmTexts emptyTexts(double trashGB);

} // namespace nookly
