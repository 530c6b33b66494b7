#pragma once

#include "framework/Object.hpp"

namespace zup {

// A circle in pixels; its owner sets position and radius directly.
class Circle : public Object {
public:
    sf::Vector2f position;
    float radius = 0.f;

    const sf::Vector2f& getPosition() const override;
    void setPosition(sf::Vector2f newPosition) override;
    void move(sf::Vector2f offset) override;
};

// Strictly inside: a point on the rim is outside.
bool isPointInCircle(const Circle& circle, const sf::Vector2f& point);

} // namespace zup
