#pragma once

#include <cstdint>

// The ball's and the magnets' colour. Magnets are always Red or Blue; the other
// colour of p is 3 - p.
enum class Polarity : std::int32_t { None = 0, Red = 1, Blue = 2 };
