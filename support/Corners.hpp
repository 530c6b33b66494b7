#pragma once

#include "framework/Clip.hpp"

#include <SFML/System/Vector2.hpp>

#include <ostream>
#include <vector>

namespace sf {
// Readable failure output for corner lists.
inline void PrintTo(const Vector2i& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace sf

namespace testing_support {

using Corners = std::vector<sf::Vector2i>;

// The top-left corner of every frame of a clip, in order.
inline Corners cornersOf(const zup::Clip& clip)
{
    Corners corners;
    for (const auto& f : clip.frames) {
        corners.emplace_back(f.left, f.top);
    }
    return corners;
}

} // namespace testing_support
