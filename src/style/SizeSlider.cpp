/*
 * Maps a slider position to a size in GB on a logarithmic scale.
 */
#include "style/controls/SizeSlider.h"

#include <cmath>

double SizeSlider::gb(double position)
{
    // Position 0 gives 0.02 GB and position 100 gives 0.02·10^3.4, about 50 GB.
    return 0.02 * std::pow(10.0, position / 100 * 3.4);
}
