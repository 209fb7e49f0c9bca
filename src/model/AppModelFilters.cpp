// Stub: root nodes, filters and statistics are built in their own change.
#include "model/AppModel.h"

#include <cmath>

namespace nookly {

QList<Node> AppModel::rootNodes() { return {}; }
bool AppModel::passes(const Item&, const QString&) { return true; }
QList<std::pair<Kind, double>> AppModel::kindTotals() { return {}; }
QList<std::pair<QString, double>> AppModel::owners() { return {}; }
double AppModel::safetyTotal(const QString&) { return 0; }
void AppModel::setSafety(const QString& value) { safety.set(value); }
void AppModel::setOwner(const std::optional<QString>& value) { owner.set(value); }
void AppModel::setKinds(const std::optional<QSet<Kind>>& value) { kinds.set(value); }
void AppModel::toggleKind(Kind) {}
QList<Item> AppModel::safeItems() const { return {}; }
double AppModel::minGB() const { return 0.02 * std::pow(10.0, slider.get() / 100 * 3.4); }
void AppModel::clearFilters()
{
    kinds.set(std::nullopt);
    safety.set(QStringLiteral("all"));
    owner.set(std::nullopt);
}
bool AppModel::filtered() const
{
    return kinds.get().has_value() || safety.get() != QStringLiteral("all") || owner.get().has_value();
}
const AppModel::Stats& AppModel::st() { return stats; }

} // namespace nookly
