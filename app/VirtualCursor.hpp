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
    // Where the cursor is, in window pixels (the menus click there).
    sf::Vector2f getPosition() const { return position_; }
    // How long it has rested.
    sf::Time getTimeSinceMove() const { return timeSinceMove_; }

private:
    zup::Window& window_;
    InputController& input_;
    sf::Sprite sprite_;
    sf::Vector2f position_{0.f, 0.f};
    sf::Time timeSinceMove_ = sf::microseconds(5'000'000);
    MousePointer* pointer_;
};
