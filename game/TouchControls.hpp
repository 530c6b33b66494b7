#pragma once

#include "framework/Circle.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <map>

class InputController;
struct InputSettings;

namespace zup {
class ResourceManager;
class Window;
} // namespace zup

// Three invisible areas of the game screen that stand for actions on a touch
// screen: bottom left magnetizes red, bottom right blue, top left pauses, and
// a touch anywhere else starts the level. They work by setting the input
// controller's touch flags.
class TouchControls {
public:
    TouchControls(zup::ResourceManager& resources, InputController& input, const InputSettings& settings,
                  const sf::Vector2u& windowSize);

    void onTouchBegan(const sf::Event::TouchEvent& touch);
    void onTouchEnded(const sf::Event::TouchEvent& touch);
    // The red and blue areas follow the window's size and the size setting.
    void relayout(const sf::Vector2u& windowSize, const InputSettings& settings);
    // The areas are not shown.
    void draw(zup::Window& window);

    const sf::Sprite& icon() const { return icon_; }
    const zup::Circle& pauseCircle() const { return pauseCircle_; }
    const zup::Circle& redCircle() const { return redCircle_; }
    const zup::Circle& blueCircle() const { return blueCircle_; }

private:
    InputController& inputController_;
    sf::Sprite icon_; // the pause icon, prepared but never shown
    zup::Circle pauseCircle_;
    zup::Circle redCircle_;
    zup::Circle blueCircle_;
    // The action each finger pressed; the entry stays after the finger is lifted.
    std::map<std::uint32_t, std::int32_t> fingers_;
};
