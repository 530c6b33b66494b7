#pragma once

#include <SFML/System/Vector2.hpp>

namespace zup {

// A shape with a position that can be moved about.
class Object {
public:
    virtual const sf::Vector2f& getPosition() const = 0;
    virtual void setPosition(sf::Vector2f position) = 0;
    virtual void move(sf::Vector2f offset) = 0;
    virtual ~Object() = default;
};

} // namespace zup
