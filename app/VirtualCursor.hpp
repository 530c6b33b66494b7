#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

class InputController;

namespace sf {
class Texture;
class Window;
} // namespace sf

namespace zup {
class Window;
struct Time;
} // namespace zup

// Where the real mouse pointer is, relative to a window, and moving it there.
// The cursor reads and moves the pointer only through this, so tests can
// script it.
class MousePointer {
public:
    virtual ~MousePointer() = default;
    virtual sf::Vector2i getPosition(const sf::Window& relativeTo) const = 0;
    virtual void setPosition(sf::Vector2i position, const sf::Window& relativeTo) = 0;
};

MousePointer& sfmlMousePointer();

// The drawn menu cursor: follows the mouse, or is steered by the cursor
// actions (a gamepad stick), and takes the real pointer along so the widgets
// see hover and clicks at the same spot. It hides after five seconds at rest.
class VirtualCursor {
public:
    VirtualCursor(zup::Window& win, InputController& controller, const sf::Texture& texture,
                  MousePointer& pointer = sfmlMousePointer());

    void update(const zup::Time& time, float speed);
    void draw();

    bool isVisible() const;

    zup::Window& window;
    InputController& input;
    sf::Sprite sprite;
    sf::Vector2f position{0.f, 0.f};
    sf::Time timeSinceMove = sf::microseconds(5'000'000);

private:
    MousePointer* pointer_;
};
