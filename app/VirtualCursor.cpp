#include "app/VirtualCursor.hpp"

#include "app/InputController.hpp"
#include "framework/Time.hpp"
#include "framework/Window.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

namespace {

const sf::Time restBeforeHiding = sf::microseconds(5'000'000);

class SfmlMousePointer final : public MousePointer {
public:
    sf::Vector2i getPosition(const sf::Window& relativeTo) const override { return sf::Mouse::getPosition(relativeTo); }
    void setPosition(sf::Vector2i position, const sf::Window& relativeTo) override
    {
        sf::Mouse::setPosition(position, relativeTo);
    }
};

} // namespace

MousePointer& sfmlMousePointer()
{
    static SfmlMousePointer pointer;
    return pointer;
}

VirtualCursor::VirtualCursor(zup::Window& win, InputController& controller, const sf::Texture& texture,
                             MousePointer& pointer)
    : window_(win), input_(controller), sprite_(texture), pointer_(&pointer)
{
    sprite_.setOrigin(0.f, 0.f);
}

void VirtualCursor::update(const zup::Time& time, float speed)
{
    const sf::Vector2f old = position_;
    sf::RenderWindow& target = window_.getRenderWindow();
    const sf::Vector2f direction = input_.getCursorDirection();
    const sf::Vector2i mouse = pointer_->getPosition(target);

    if (direction == sf::Vector2f(0.f, 0.f)) {
        // A pointer reported at exactly (0, 0) is taken as "no news" and is
        // not followed; outside the window it is followed unclamped.
        if (mouse != sf::Vector2i(0, 0)) {
            position_ = sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
        }
    } else {
        const sf::Vector2u size = target.getSize();
        position_.x += direction.x * speed * time.deltaTime;
        position_.y += direction.y * speed * time.deltaTime;
        position_.x = std::clamp(position_.x, 0.f, static_cast<float>(size.x));
        position_.y = std::clamp(position_.y, 0.f, static_cast<float>(size.y));
    }
    // The real pointer goes along with the cursor, but only where it is not
    // already: putting it back where it was read a moment ago would undo a
    // move the player made in between, and every move of the pointer comes
    // back as a window event.
    const sf::Vector2i pixel(static_cast<int>(position_.x), static_cast<int>(position_.y));
    if (pixel != mouse) {
        pointer_->setPosition(pixel, target);
    }

    if (position_ == old) {
        timeSinceMove_ += time.elapsed;
    } else {
        timeSinceMove_ = sf::Time::Zero;
    }
}

bool VirtualCursor::isVisible() const
{
    return timeSinceMove_ <= restBeforeHiding;
}

void VirtualCursor::draw()
{
    if (!isVisible()) {
        return;
    }
    sprite_.setPosition(position_);
    window_.getRenderWindow().draw(sprite_);
}
