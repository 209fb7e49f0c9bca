#pragma once

#include "platform/state/Spring.h"

namespace nookly {

// The springs the results move in, each named once: the model's own moves and
// the views' ports onto it use the same ones.
inline constexpr Spring openSpring{0.4, 1.0};        // a level opens or closes
inline constexpr Spring inspectSpring{0.34, 1.0};    // the drawer opens on a node
inline constexpr Spring closeDrawerSpring{0.3, 1.0}; // the drawer closes
inline constexpr Spring closeCleanupSpring{0.3, 1.0}; // the clean-up panel closes

} // namespace nookly
