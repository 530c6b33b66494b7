#pragma once

#include "framework/Object.hpp"

namespace zup {

// A circle in pixels: its centre and radius.
class Circle : public Object {
public:
    const sf::Vector2f& getPosition() const override;
    void setPosition(sf::Vector2f newPosition) override;
    void move(sf::Vector2f offset) override;

    float getRadius() const { return radius_; }
    void setRadius(float newRadius) { radius_ = newRadius; }

private:
    sf::Vector2f position_;
    float radius_ = 0.f;
};

// Strictly inside: a point on the rim is outside.
bool isPointInCircle(const Circle& circle, const sf::Vector2f& point);

} // namespace zup
