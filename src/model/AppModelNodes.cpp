// Stub: the children index and folder nodes are built in their own change.
#include "model/AppModel.h"

namespace nookly {

QList<Node> AppModel::folderNodes(const QString&) { return {}; }
QList<Node> AppModel::makeFolderNodes(const QString&) { return {}; }
QStringList AppModel::kids(const QString&) { return {}; }
qint64 AppModel::countIn(const QString&) { return 1; }
QString AppModel::cacheKey() const { return {}; }

} // namespace nookly
