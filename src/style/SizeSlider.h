#pragma once

// The size slider sets the results' size floor as a position from 0 to 100.
// Its scale is a static function, so the model computes the same floor without
// a slider: gb(0) = 0.02, gb(50) ≈ 1.0, gb(100) ≈ 50.2; strictly increasing,
// not clamped.
class SizeSlider {
public:
    static double gb(double position);
};
