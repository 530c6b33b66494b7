#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

// One view of the game screen: a part of the window (the viewport, as
// fractions of it) showing an area of the given size, centred on that area.
struct Camera {
    Camera(const sf::FloatRect& viewport, const sf::Vector2f& size);

    sf::View view;
};

// The world is shown at 16:9 whatever the window's shape; the rest of the
// window stays as cleared, in bands on the sides or above and below.
inline constexpr float gameAspectRatio = 1.7777778f;

// The part of a window of this size that a 16:9 picture fills, centred.
sf::FloatRect letterboxViewport(const sf::Vector2f& windowSize);
