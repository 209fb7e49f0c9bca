// Stub: navigation is built in its own change.
#include "model/AppModel.h"

namespace nookly {

void AppModel::open(const Node&) {}
void AppModel::requestOpen(const Node&) {}
void AppModel::inspect(const Node& node) { drawer.set(node); }
void AppModel::goTo(qsizetype) {}
void AppModel::back() {}
QString AppModel::crumb() const { return {}; }

} // namespace nookly
