/*
 * Maps a size-slider position to a minimum size in GB on a logarithmic scale.
 */
#include "core/items/SizeFloor.h"

#include <cmath>

namespace nookly {

double floorGB(double position)
{
    // Position 50 gives 0.02 × 10^1.7, about 1.0 GB.
    return 0.02 * std::pow(10.0, position / 100 * 3.4);
}

} // namespace nookly
