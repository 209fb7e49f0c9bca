#pragma once

namespace nookly {

// The smallest size in GB that the results show for a size-slider position
// (0 to 100): 0.02 × 10^(position / 100 × 3.4), from 20 MB to about 50 GB on a
// logarithmic scale. Not clamped. The model filters with it and the slider
// shows it, so both read the one scale.
double floorGB(double position);

} // namespace nookly
