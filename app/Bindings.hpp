#pragma once

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <map>
#include <tuple>
#include <variant>

// What one action is bound to on the keyboard or mouse. The empty alternative
// means unbound; a default-constructed binding is the A key (code 0).
using KeyboardMouseBinding = std::variant<sf::Keyboard::Key, sf::Mouse::Button, std::monostate>;

// One half of a joystick axis: direction 0 is the negative half, 1 the positive.
// The axis is an sf::Joystick::Axis value held as an int: SFML's enum cannot
// hold every number a settings file may carry.
struct GamepadAxis {
    int axis = sf::Joystick::X;
    int direction = 0;

    bool operator==(const GamepadAxis&) const = default;
};

// A joystick button index, a half axis, or unbound. Defaults to button 0.
using GamepadBinding = std::variant<unsigned int, GamepadAxis, std::monostate>;

// Action id (an InputAction value) to its keyboard/mouse and gamepad inputs.
using BindingMap = std::map<int, std::tuple<KeyboardMouseBinding, GamepadBinding>>;
