#include "model/AppModel.h"

#include "platform/desktop/Prefs.h"

namespace nookly {

void AppModel::start() {}
void AppModel::cancel() {}
void AppModel::openLast() {}
QString AppModel::estimate() const { return {}; }
std::optional<QDateTime> AppModel::lastScanDate() const { return std::nullopt; }
std::optional<QString> AppModel::lastScanAgo() const { return std::nullopt; }
qint64 AppModel::scanTarget() const { return std::max(target.get(), bytes.get()); }
QString AppModel::scope() const { return prefs_.text(QStringLiteral("scope"), QStringLiteral("mac")); }
void AppModel::tick() {}
void AppModel::runTicks() {}
void AppModel::finish(RawScan, QList<Item>, bool, const QString&) {}
void AppModel::runEnding(double, int) {}
void AppModel::endScan() {}
QString AppModel::lastURL() const { return services_.lastScanPath(); }

} // namespace nookly
