// Stub: moving to the Trash is built in its own change.
#include "model/AppModel.h"

namespace nookly {

void AppModel::moveToTrash(const QList<Node>&) {}
void AppModel::deleteNode(const Node& node) { moveToTrash({node}); }
void AppModel::removeAll(const QList<Item>&) {}
void AppModel::emptyTheTrash() {}
void AppModel::reveal(const QString& path) { services_.reveal(path); }
void AppModel::openAccessSettings() { services_.openAccessSettings(); }

} // namespace nookly
