#pragma once

#include <numbers>

namespace zup {

// An angle with its unit made explicit: the game computes radians, while
// SFML 2's rotations take degrees.
class Angle {
public:
    constexpr Angle() = default;

    static constexpr Angle radians(float value)
    {
        Angle angle;
        angle.value_ = value;
        return angle;
    }

    constexpr float asRadians() const { return value_; }
    constexpr float asDegrees() const { return value_ * (180.f / std::numbers::pi_v<float>); }

private:
    float value_ = 0.f;
};

} // namespace zup
