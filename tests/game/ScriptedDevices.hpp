#pragma once

#include "app/InputDevices.hpp"

#include <set>

// Keyboard keys held by the test; everything else is up and no joystick is there.
class ScriptedDevices : public InputDevices {
public:
    bool isKeyPressed(sf::Keyboard::Key key) const override { return keys.contains(key); }
    bool isMouseButtonPressed(sf::Mouse::Button) const override { return false; }
    bool isJoystickConnected(unsigned int) const override { return false; }
    bool isJoystickButtonPressed(unsigned int, unsigned int) const override { return false; }
    float getJoystickAxisPosition(unsigned int, sf::Joystick::Axis) const override { return 0.f; }

    std::set<sf::Keyboard::Key> keys;
};
