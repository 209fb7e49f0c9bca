/*
 * Runs the port's animated opening and drawer closing inside withAnimation, so these model changes
 * take the given spring.
 */
#include "model/AppModelResults.h"

#include "model/Springs.h"
#include "platform/state/Transaction.h"

namespace nookly {

void AppModelResults::openAnimated(const Node& node, const Spring& spring)
{
    withAnimation(spring, [&] { m_.open(node); });
}

void AppModelResults::closeDrawer()
{
    withAnimation(closeDrawerSpring, [&] { m_.drawer = std::nullopt; });
}

} // namespace nookly
