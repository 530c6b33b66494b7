#pragma once

#include "app/InputDevices.hpp"

#include <array>
#include <set>

namespace testing_support {

// Input devices scripted by the test: the keys, mouse buttons and gamepad
// buttons held, and where gamepad 0's axes stand (-100 to 100). Only gamepad 0
// is there, while `connected`. Like the real ones they report the whole
// display whether or not the window has the focus (`focused`). `polls` counts
// the questions about held inputs.
struct FakeDevices final : InputDevices {
    std::set<int> keys;
    std::set<int> mouseButtons;
    std::set<unsigned int> joystickButtons;
    std::array<float, sf::Joystick::AxisCount> axes{};
    bool connected = true;
    bool focused = true;
    mutable int polls = 0;

    bool isKeyPressed(sf::Keyboard::Key key) const override { return ++polls, keys.contains(key); }
    bool isMouseButtonPressed(sf::Mouse::Button button) const override
    {
        return ++polls, mouseButtons.contains(button);
    }
    bool isJoystickConnected(unsigned int joystick) const override { return joystick == 0 && connected; }
    bool isJoystickButtonPressed(unsigned int joystick, unsigned int button) const override
    {
        return ++polls, connected && joystick == 0 && joystickButtons.contains(button);
    }
    float getJoystickAxisPosition(unsigned int joystick, sf::Joystick::Axis axis) const override
    {
        ++polls;
        return connected && joystick == 0 ? axes.at(static_cast<std::size_t>(axis)) : 0.f;
    }
    bool windowHasFocus() const override { return focused; }
};

} // namespace testing_support
