#pragma once

// The size slider is a control; its scale `SizeSlider::gb` is defined beside
// this file, in SizeSlider.cpp, and declared with the control.
#include "style/controls/SizeSlider.h"
