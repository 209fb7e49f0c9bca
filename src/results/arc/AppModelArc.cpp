#include "results/arc/AppModelArc.h"

namespace nookly {

ArcWatch AppModelArc::watch() const
{
    // Read with get(): the view's observer depends on exactly these fields.
    ArcWatch w;
    const QList<DiskLevel>& stack = m_.stack.get();
    w.level = m_.levelNodes();
    w.minGB = m_.minGB();
    w.depth = stack.size();
    w.title = stack.isEmpty() ? QStringLiteral("Total") : stack.last().title;
    for (auto it = m_.selection.get().cbegin(); it != m_.selection.get().cend(); ++it)
        w.selection.insert(it.key());
    w.backTick = m_.backTick.get();
    w.arcShown = m_.view.get() == AppModel::View3::arc;
    w.freeGB = m_.disk.get().free;
    return w;
}

} // namespace nookly
