#include "app/Settings.hpp"

#include "app/InputAction.hpp"
#include "app/X11Display.hpp"

#include <SFML/Window/VideoMode.hpp>

sf::Vector2u desktopResolution()
{
    if (!x11::isDisplayReachable()) {
        return {0, 0};
    }
    const sf::VideoMode mode = sf::VideoMode::getDesktopMode();
    return {mode.width, mode.height};
}

BindingMap defaultIngameBindings()
{
    return {
        {InputAction::MagnetizeRed, {sf::Keyboard::A, GamepadAxis{sf::Joystick::X, 0}}},
        {InputAction::MagnetizeBlue, {sf::Keyboard::D, GamepadAxis{sf::Joystick::X, 1}}},
        {InputAction::Start, {sf::Keyboard::Space, 0u}},
    };
}

BindingMap defaultMenuBindings()
{
    return {
        {InputAction::Back, {sf::Keyboard::Escape, 6u}},
        {InputAction::Confirm, {std::monostate{}, 0u}},
        {InputAction::CursorUp, {std::monostate{}, GamepadAxis{sf::Joystick::Y, 0}}},
        {InputAction::CursorDown, {std::monostate{}, GamepadAxis{sf::Joystick::Y, 1}}},
        {InputAction::CursorLeft, {std::monostate{}, GamepadAxis{sf::Joystick::X, 0}}},
        {InputAction::CursorRight, {std::monostate{}, GamepadAxis{sf::Joystick::X, 1}}},
        {InputAction::MenuCycleLeft, {std::monostate{}, 4u}},
        {InputAction::MenuCycleRight, {std::monostate{}, 5u}},
    };
}
