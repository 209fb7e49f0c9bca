#pragma once

#include "core/classify/Kind.h"
#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"

#include <QSet>
#include <QSizeF>

#include <optional>

namespace nookly {

// The id of the Others slot of a level `depth` levels down.
QString othersSlotId(qsizetype depth);

// Plans one level for the map from the level's nodes (model order) and the
// model's plan for the area: order, reserved Others slot, a last column for the
// hidden nodes, rows planned once. `sig` is left empty for the caller.
MapLevel planLevel(const QList<Node>& levelNodes, const QList<Node>& plan, qsizetype depth,
                   std::optional<std::uint32_t> tint, QSizeF area);

// The same for the top of `stack`, read from the model.
MapLevel planLevel(const MapModel& m, const QList<DiskLevel>& stack, QSizeF area);

// The signature of the filters, depth, item count and scan a level was planned
// for; `scanStores` counts the stores of the model's scan, since a move can
// change its sizes without changing the number of items. The size floor is left
// out on purpose: the slider animates along fixed rows.
QString levelSig(const QString& browse, const QString& safety, const std::optional<QString>& owner,
                 qsizetype depth, const std::optional<QSet<Kind>>& kinds, qsizetype itemCount,
                 quint64 scanStores);

} // namespace nookly
