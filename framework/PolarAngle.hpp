#pragma once

#include "framework/Angle.hpp"

namespace zup {

// The direction of (x, y) with y growing downward: straight down is half
// pi, straight up three halves of pi, other upward directions negative.
Angle polarAngle(float x, float y);

} // namespace zup
