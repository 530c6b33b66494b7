/*
 * Turns a vector into its direction, fixing the axis cases so that straight up gives three halves
 * of pi, not atan2's negative angle.
 */
#include "framework/PolarAngle.hpp"

#include <cmath>

namespace zup {

Angle polarAngle(float x, float y)
{
    if (x == 0.f && !std::isnan(y)) {
        return Angle::radians(y < 0.f ? 4.712389f : 1.5707964f);
    }
    if (y == 0.f && !std::isnan(x)) {
        return Angle::radians(x < 0.f ? 3.1415927f : 0.f);
    }
    return Angle::radians(std::atan2(y, x));
}

} // namespace zup
