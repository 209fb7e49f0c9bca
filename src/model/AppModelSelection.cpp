/*
 * Manages the set of nodes chosen for deletion. toggleSelect refuses any node deleteBlock gives a
 * reason for and flashes that reason. It removes a node that is already chosen, and otherwise adds
 * it after dropping any chosen node above or below its path. Toggling therefore never keeps a path
 * together with one inside it.
 */
#include "model/AppModel.h"

#include "core/items/Safety.h"
#include "core/system/Paths.h"
#include "model/DeleteGuard.h"
#include "platform/state/Transaction.h"

namespace nookly {

namespace {

constexpr Spring selectSpring{0.2, 1.0};

} // namespace

std::optional<QString> AppModel::deleteBlock(const Node& node)
{
    // Bucket and group nodes are passed as aggregates, together with the node's item, id and path.
    return deleteReason(node.item.get(), node.others || node.group, node.id, node.path);
}

void AppModel::toggleSelect(const Node& node)
{
    if (const auto reason = deleteBlock(node)) {
        flash(*reason);
        return;
    }
    withAnimation(selectSpring, [&] {
        if (selection.peek().contains(node.id)) {
            selection.modify([&](Selection& s) { s.remove(node.id); });
            return;
        }
        Selection next = selection.peek();
        next.removeIf([&](const Node& kept) {
            return strictlyBelow(kept.path, node.path) || strictlyBelow(node.path, kept.path);
        });
        next.insert(node);
        selection.set(std::move(next));
    });
}

void AppModel::clearSelection()
{
    if (selection.peek().isEmpty())
        return;
    withAnimation(selectSpring, [&] { selection.set(Selection()); });
}

double AppModel::selectionGB() const
{
    double sum = 0;
    for (const Node& n : selection.get())
        sum += n.gb;
    return sum;
}

std::optional<QString> AppModel::otherAccount(const Node& node)
{
    // A node without a path belongs to no other account.
    if (node.path.isEmpty())
        return std::nullopt;
    return otherOwner(node.path);
}

} // namespace nookly
