// Stub: the selection and the deletion guard are built in their own change.
#include "model/AppModel.h"

namespace nookly {

std::optional<QString> AppModel::deleteBlock(const Node&) { return std::nullopt; }
void AppModel::toggleSelect(const Node&) {}
void AppModel::clearSelection() {}
double AppModel::selectionGB() const
{
    double sum = 0;
    for (const Node& n : selection.get())
        sum += n.gb;
    return sum;
}
std::optional<QString> AppModel::otherAccount(const Node&) { return std::nullopt; }

} // namespace nookly
