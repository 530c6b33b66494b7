#pragma once

#include "app/Bindings.hpp"
#include "app/InputAction.hpp"
#include "app/InputDevices.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <map>

struct BindingSettings;

inline constexpr int noJoystickAxis = sf::Joystick::AxisCount;

// The physical inputs of one action, merged from both binding maps. Each input
// has a "none" value one past the device's range (the key's is Unknown).
struct ActionBinding {
    bool latched = false; // an edge query has reported the current press
    // Down when the window got the focus back: pressed for another program,
    // so no edge query reports it before it has been released.
    bool downBeforeFocus = false;
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    sf::Mouse::Button mouseButton = sf::Mouse::ButtonCount;
    int axis = noJoystickAxis; // an sf::Joystick::Axis value, or none
    int axisDirection = 1;     // 0 the negative half of the axis, 1 the positive half
    unsigned int joystickButton = sf::Joystick::ButtonCount;
};

// Answers "is this action pressed?" by polling the devices at the moment of
// the query. Edge queries report a press once; held queries while it lasts.
// Four touch flags, set by the game's touch controls, stand in for actions.
// The devices count only while the game's window has the focus.
class InputController {
public:
    InputController(const BindingSettings& bindings, const InputDevices& devices);

    // Later maps overwrite only the inputs of the same kind.
    void addBindings(BindingMap bindings);

    // 0 to 1: how far the binding's half axis is pushed (0 inside the deadzone).
    float getAxisValue(const ActionBinding& binding) const;
    // 1 for a pressed key or button, else the axis value; 0 for an unknown action.
    float getActionValue(int action) const;
    // Right minus left and down minus up, each -1 to 1.
    sf::Vector2f getCursorDirection() const;
    // Edge query (continuous false) or held query (continuous true); an action
    // without bindings is never active.
    bool isActionTriggered(int action, bool continuous);

    bool isBackTriggered();
    bool isConfirmTriggered();
    bool isMenuCycleLeftTriggered();
    bool isMenuCycleRightTriggered();
    bool isMagnetizeRedActive();
    bool isMagnetizeBlueActive();
    bool isStartTriggered();

    // Only Back, MagnetizeRed, MagnetizeBlue and Start have touch flags.
    void setTouchAction(int action, bool pressed);
    void clearTouchActions();
    // Whether the touch flag of the action is set (never for the others).
    bool hasTouchAction(int action) const;

    // The merged table: one entry for every action that has an input.
    const std::map<int, ActionBinding>& actions() const { return actions_; }
    float deadzone() const { return deadzone_; }

    // The devices as the game may read them: nothing is pressed while the
    // window lacks the focus.
    const InputDevices& devices() const { return devices_; }
    bool windowHasFocus() const { return devices_.windowHasFocus(); }

private:
    bool isPressed(const ActionBinding& binding) const;
    bool isActive(const ActionBinding& binding) const;

    std::map<int, ActionBinding> actions_;
    std::uint16_t joystickId_ = 0;
    float deadzone_ = 0.1f; // fixed: no setting reaches it
    bool touchMagnetizeRed_ = false;
    bool touchMagnetizeBlue_ = false;
    bool touchStart_ = false;
    bool touchBack_ = false;
    FocusedDevices devices_;
    bool hadFocus_ = true;
};
