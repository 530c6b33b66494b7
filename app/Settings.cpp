/*
 * Gives the desktop size and the largest window size without asking SFML when no X display can be
 * reached, and builds the default in-game and menu binding maps that the input controller merges.
 */
#include "app/Settings.hpp"

#include "app/InputAction.hpp"
#include "app/X11Display.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <algorithm>

sf::Vector2u desktopResolution()
{
    if (!x11::isDisplayReachable()) {
        return {0, 0};
    }
    const sf::VideoMode mode = sf::VideoMode::getDesktopMode();
    return {mode.width, mode.height};
}

sf::Vector2u largestWindowSize()
{
    // Sizes are 16-bit signed values in much of X: larger ones wrap around or
    // crash the GL driver.
    constexpr unsigned int xLimit = 32767;
    sf::Vector2u largest{xLimit, xLimit};
    if (!x11::isDisplayReachable()) {
        return largest;
    }
    const auto& modes = sf::VideoMode::getFullscreenModes();
    if (modes.empty()) {
        return largest;
    }
    // Width and height are maximised apart, so modes 1920x1080 and 1280x1440 give 1920x1440, which
    // no single mode has.
    sf::Vector2u modeLimit{0, 0};
    for (const sf::VideoMode& mode : modes) {
        modeLimit.x = std::max(modeLimit.x, mode.width);
        modeLimit.y = std::max(modeLimit.y, mode.height);
    }
    return {std::min(largest.x, modeLimit.x), std::min(largest.y, modeLimit.y)};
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
