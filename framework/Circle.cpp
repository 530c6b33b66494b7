#include "framework/Circle.hpp"

namespace zup {

const sf::Vector2f& Circle::getPosition() const
{
    return position;
}

void Circle::setPosition(sf::Vector2f newPosition)
{
    position = newPosition;
}

void Circle::move(sf::Vector2f offset)
{
    position += offset;
}

bool isPointInCircle(const Circle& circle, const sf::Vector2f& point)
{
    const float dx = point.x - circle.position.x;
    const float dy = point.y - circle.position.y;
    return circle.radius * circle.radius > dx * dx + dy * dy;
}

} // namespace zup
