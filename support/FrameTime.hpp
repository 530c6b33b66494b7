#pragma once

#include "framework/Time.hpp"

#include <SFML/System/Time.hpp>

namespace testing_support {

// The frame timer as it reads after a frame of the given length.
inline zup::Time frameOf(sf::Time duration)
{
    zup::Time time;
    time.elapsed = duration;
    time.deltaTime = static_cast<float>(duration.asMicroseconds()) / 1000000.f;
    return time;
}

} // namespace testing_support
