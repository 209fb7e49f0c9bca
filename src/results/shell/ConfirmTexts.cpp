/*
 * Builds the title, message and button label of each Trash confirmation from nodes and sizes;
 * every message starts with the formatted size, then one sentence.
 */
#include "results/shell/ConfirmTexts.h"

#include "core/classify/SimDevices.h"
#include "core/classify/Words.h"
#include "core/items/SizeText.h"
#include "model/AppModel.h"

#include <QStringList>

#include <algorithm>

namespace nookly {

ConfirmTexts selectionTexts(const QList<Node>& selected, double gb)
{
    QStringList accounts;
    // Collects each other account once; sorting then makes the text independent of selection
    // order, e.g. nodes of b, a, b give "Items from a, b's account …".
    for (const Node& node : selected)
        if (const std::optional<QString> account = AppModel::otherAccount(node); account && !accounts.contains(*account))
            accounts << *account;
    std::sort(accounts.begin(), accounts.end());
    const QString sentence = accounts.isEmpty()
        ? QStringLiteral("You can put them back from the Trash.")
        : QStringLiteral("Items from ") + accounts.join(QStringLiteral(", ")) +
            QStringLiteral("'s account ask for an administrator password and go to their Trash.");
    return {QStringLiteral("Move %1 items to the Trash?").arg(selected.size()),
            fmtGB(gb) + QStringLiteral(". ") + sentence, QStringLiteral("Move to Trash")};
}

ConfirmTexts nodeTexts(const Node& node)
{
    // A simulator device is an item whose path simID recognises; only that turns the button into
    // Delete.
    const bool simulator = node.item && simID(node.item->path).has_value();
    QString sentence;
    // Another account's sentence wins over the item's own ifRemoved text; a node without an item
    // falls back to the general Trash sentence.
    if (const std::optional<QString> account = AppModel::otherAccount(node))
        sentence = QStringLiteral("It belongs to ") + *account + QStringLiteral("'s account, ") + words().systemAsks +
            QStringLiteral(". It goes to ") + *account + QStringLiteral("'s Trash.");
    else if (node.item)
        sentence = node.item->ifRemoved;
    else
        sentence = QStringLiteral("You can put it back from the Trash.");
    return {QStringLiteral("Move ") + node.name + QStringLiteral(" to the Trash?"),
            fmtGB(node.gb) + QStringLiteral(". ") + sentence,
            simulator ? QStringLiteral("Delete") : QStringLiteral("Move to Trash")};
}

ConfirmTexts emptyTexts(double trashGB)
{
    return {QStringLiteral("Empty the Trash?"),
            fmtGB(trashGB) + QStringLiteral(" in the Trash will be deleted for good. This can't be undone."),
            QStringLiteral("Empty Trash")};
}

} // namespace nookly
