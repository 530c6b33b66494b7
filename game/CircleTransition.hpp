#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

// A filled circle that grows from the window's centre to the window's width in
// one second: light after a win, red after a loss.
struct CircleTransition {
    CircleTransition(const sf::Vector2u& windowSize, bool won);

    void advance(sf::Time elapsed);
    bool finished() const { return elapsedTime >= duration; }

    float targetRadius;
    std::int64_t duration = 1000000; // microseconds
    std::int64_t elapsedTime = 0;    // microseconds
    sf::CircleShape shape;
};
