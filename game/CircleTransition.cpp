/*
 * Grows a circle linearly from radius 0 to the window's width over duration, summed in
 * elapsedTime; advance moves the origin with the radius so the circle stays centred.
 */
#include "game/CircleTransition.hpp"

#include "app/Palette.hpp"

#include <algorithm>

CircleTransition::CircleTransition(const sf::Vector2u& windowSize, bool won)
    : targetRadius(static_cast<float>(windowSize.x)), shape(0.f, 30)
{
    shape.setPosition(static_cast<float>(windowSize.x / 2), static_cast<float>(windowSize.y / 2));
    shape.setFillColor(won ? palette::white : palette::red);
}

void CircleTransition::advance(sf::Time elapsed)
{
    elapsedTime += elapsed.asMicroseconds();
    const float seconds = static_cast<float>(elapsedTime) / 1000000.f;
    const float total = static_cast<float>(duration) / 1000000.f;
    const float t = std::min(seconds / total, 1.f);
    // At 500000 of 1000000 microseconds, t is 0.5 and the radius is half the width.
    const float radius = t >= 1.f ? targetRadius : 0.f * (1.f - t) + targetRadius * t;
    shape.setRadius(radius);
    shape.setOrigin(radius, radius);
}
