#pragma once

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <set>

namespace zup {
class Window;
}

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
    // Whether the game's window has the keyboard focus.
    virtual bool windowHasFocus() const = 0;
};

// The devices as SFML sees them: those of the whole display, whichever window
// has the focus. Codes outside SFML's tables (a hand-edited settings file)
// read as not pressed and as axis position 0.
class SfmlInputDevices final : public InputDevices {
public:
    explicit SfmlInputDevices(zup::Window& window) : window_(&window) {}

    bool isKeyPressed(sf::Keyboard::Key key) const override;
    bool isMouseButtonPressed(sf::Mouse::Button button) const override;
    bool isJoystickConnected(unsigned int joystick) const override;
    bool isJoystickButtonPressed(unsigned int joystick, unsigned int button) const override;
    float getJoystickAxisPosition(unsigned int joystick, sf::Joystick::Axis axis) const override;
    bool windowHasFocus() const override;

private:
    zup::Window* window_;
    // Each question about the focus is a round trip to the X server; one
    // answer serves every query of a frame.
    mutable sf::Clock sinceAsked_;
    mutable bool focused_ = false;
    mutable bool asked_ = false;
};

// The devices as the game may use them. SFML reports the keyboard, the mouse
// buttons and the gamepads of the whole display, so a key typed into another
// program would play the game: while the game's window lacks the focus nothing
// reads as pressed and every axis stands centred.
class FocusedDevices final : public InputDevices {
public:
    explicit FocusedDevices(const InputDevices& devices) : devices_(&devices) {}

    bool isKeyPressed(sf::Keyboard::Key key) const override { return windowHasFocus() && devices_->isKeyPressed(key); }
    bool isMouseButtonPressed(sf::Mouse::Button button) const override
    {
        return windowHasFocus() && devices_->isMouseButtonPressed(button);
    }
    bool isJoystickConnected(unsigned int joystick) const override { return devices_->isJoystickConnected(joystick); }
    bool isJoystickButtonPressed(unsigned int joystick, unsigned int button) const override
    {
        return windowHasFocus() && devices_->isJoystickButtonPressed(joystick, button);
    }
    float getJoystickAxisPosition(unsigned int joystick, sf::Joystick::Axis axis) const override
    {
        return windowHasFocus() ? devices_->getJoystickAxisPosition(joystick, axis) : 0.f;
    }
    bool windowHasFocus() const override { return devices_->windowHasFocus(); }

private:
    const InputDevices* devices_;
};

// Keys held down by a script (a replay, a test, a benchmark); no mouse button
// is pressed, no joystick is there and no other program takes the focus.
class ScriptedKeys final : public InputDevices {
public:
    bool isKeyPressed(sf::Keyboard::Key key) const override { return keys.contains(key); }
    bool isMouseButtonPressed(sf::Mouse::Button) const override { return false; }
    bool isJoystickConnected(unsigned int) const override { return false; }
    bool isJoystickButtonPressed(unsigned int, unsigned int) const override { return false; }
    float getJoystickAxisPosition(unsigned int, sf::Joystick::Axis) const override { return 0.f; }
    bool windowHasFocus() const override { return true; }

    std::set<sf::Keyboard::Key> keys;
};
