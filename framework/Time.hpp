#pragma once

#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

namespace zup {

// The frame timer: how long the previous frame took.
struct Time {
    sf::Clock clock;
    sf::Time elapsed;
    float deltaTime = 0.f;

    void restart()
    {
        elapsed = clock.restart();
        deltaTime = static_cast<float>(elapsed.asMicroseconds()) / 1000000.f;
    }
};

} // namespace zup
