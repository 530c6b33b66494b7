#pragma once

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <set>

// The real-time state of the keyboard, the mouse and the joysticks, read at the
// moment of asking. The input controller reads the devices only through this,
// so that tests can script them.
class InputDevices {
public:
    virtual ~InputDevices() = default;

    virtual bool isKeyPressed(sf::Keyboard::Key key) const = 0;
    virtual bool isMouseButtonPressed(sf::Mouse::Button button) const = 0;
    virtual bool isJoystickConnected(unsigned int joystick) const = 0;
    virtual bool isJoystickButtonPressed(unsigned int joystick, unsigned int button) const = 0;
    // -100 to 100.
    virtual float getJoystickAxisPosition(unsigned int joystick, sf::Joystick::Axis axis) const = 0;
};

// The devices as SFML sees them. Codes outside SFML's tables (a hand-edited
// settings file) read as not pressed and as axis position 0.
const InputDevices& sfmlInputDevices();

// Keys held down by a script (a replay, a test, a benchmark); no mouse button
// is pressed and no joystick is there.
class ScriptedKeys final : public InputDevices {
public:
    bool isKeyPressed(sf::Keyboard::Key key) const override { return keys.contains(key); }
    bool isMouseButtonPressed(sf::Mouse::Button) const override { return false; }
    bool isJoystickConnected(unsigned int) const override { return false; }
    bool isJoystickButtonPressed(unsigned int, unsigned int) const override { return false; }
    float getJoystickAxisPosition(unsigned int, sf::Joystick::Axis) const override { return 0.f; }

    std::set<sf::Keyboard::Key> keys;
};
