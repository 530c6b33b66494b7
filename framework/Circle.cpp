/*
 * Stores a circle's centre for the Object interface and tests points against its radius.
 */
#include "framework/Circle.hpp"

namespace zup {

const sf::Vector2f& Circle::getPosition() const
{
    return position_;
}

void Circle::setPosition(sf::Vector2f newPosition)
{
    position_ = newPosition;
}

void Circle::move(sf::Vector2f offset)
{
    position_ += offset;
}

bool isPointInCircle(const Circle& circle, const sf::Vector2f& point)
{
    const float dx = point.x - circle.getPosition().x;
    const float dy = point.y - circle.getPosition().y;
    const float radius = circle.getRadius();
    // Squared lengths avoid a square root: radius 2 and offset (2, 0) give 4 > 4, which is false.
    return radius * radius > dx * dx + dy * dy;
}

} // namespace zup
