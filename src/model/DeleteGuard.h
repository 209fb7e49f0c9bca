#pragma once

#include "core/items/Item.h"

#include <QString>

#include <optional>

namespace nookly {

// Why a node may not go to the Trash, or nothing when it may. An item node
// (one that carries its item) is judged by its item alone, which building the
// items has already decided; any other node by what it gathers, its id and its
// path. `gathers`: the node is a bucket or a kind group.
std::optional<QString> deleteReason(const Item* item, bool gathers, const QString& id, const QString& path);

} // namespace nookly
