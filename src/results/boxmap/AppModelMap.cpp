/*
 * Implements the box map's reads and writes on the application model. Plain reads use peek() and
 * add no observation dependency; watch() reads with get() so the observer that runs it tracks
 * exactly those fields; a pending open request is handed out once and cleared.
 */
#include "results/boxmap/AppModelMap.h"

#include "results/boxmap/LevelPlan.h"

#include "model/Springs.h"
#include "platform/state/Transaction.h"

namespace nookly {

QString AppModelMap::levelSig() const
{
    return nookly::levelSig(m_.browse.peek(), m_.safety.peek(), m_.owner.peek(), m_.stack.peek().size(),
                            m_.kinds.peek(), m_.items.peek().size(), m_.raw.stores());
}

void AppModelMap::showInDrawer(const Node& node)
{
    withAnimation(inspectSpring, [&] { m_.drawer = node; });
}

MapWatch AppModelMap::watch() const
{
    // Read with get(): the view's observer depends on exactly these fields.
    MapWatch w;
    // The returned value is discarded: the call only registers the raw scan as a dependency, and
    // stores() below supplies the value that enters the signature.
    m_.raw.get(); // a move lowers sizes in it, often without changing the items
    w.sig = nookly::levelSig(m_.browse.get(), m_.safety.get(), m_.owner.get(), m_.stack.get().size(),
                             m_.kinds.get(), m_.items.get().size(), m_.raw.stores());
    w.slider = m_.slider.get();
    for (auto it = m_.selection.get().cbegin(); it != m_.selection.get().cend(); ++it)
        w.selection.insert(it.key());
    if (const auto& request = m_.openRequest.get())
        w.openRequest = request->id;
    w.backTick = m_.backTick.get();
    w.mapShown = m_.view.get() == AppModel::View3::map;
    return w;
}

std::optional<Node> AppModelMap::takeOpenRequest()
{
    // The request is cleared only when one is set, so taking from an empty slot writes nothing to
    // the model.
    std::optional<Node> request = m_.openRequest.peek();
    if (request)
        m_.openRequest = std::nullopt;
    return request;
}

} // namespace nookly
