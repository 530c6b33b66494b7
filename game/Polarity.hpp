#pragma once

#include <cstdint>

// The ball's and the magnets' colour. Magnets are always Red or Blue.
enum class Polarity : std::int32_t { None = 0, Red = 1, Blue = 2 };

// The other colour: Red for Blue and Blue for Red; None stays None.
constexpr Polarity opposite(Polarity p)
{
    switch (p) {
    case Polarity::Red:
        return Polarity::Blue;
    case Polarity::Blue:
        return Polarity::Red;
    default:
        return p;
    }
}
