/*
 * Answers input queries by polling the devices, seen through a wrapper that reports nothing
 * pressed while the window lacks the focus, against one table that merges the in-game and menu
 * binding maps per action. Value queries turn a binding's key, mouse button, joystick button or
 * half axis into a number from 0 to 1. Edge and held queries keep per-action state in the table: a
 * latch set when a press is reported, cleared only when a query finds the action inactive, and a
 * mark for inputs already down when the focus came back. Touch flags, set from outside, are ORed
 * in by the named queries.
 */
#include "app/InputController.hpp"

#include "app/Settings.hpp"

#include <algorithm>
#include <cmath>

InputController::InputController(const BindingSettings& bindings, const InputDevices& devices) : devices_(devices)
{
    // The in-game map goes in first, so the menu map overwrites an input of the same kind for an
    // action found in both.
    addBindings(bindings.ingameBindings);
    addBindings(bindings.menuBindings);
}

void InputController::addBindings(BindingMap bindings)
{
    for (const auto& [action, inputs] : bindings) {
        const auto& [keyboardMouse, gamepad] = inputs;
        // A monostate on either side matches no branch and leaves that kind untouched; an action
        // with no input on either side gets no entry at all.
        if (const auto* key = std::get_if<sf::Keyboard::Key>(&keyboardMouse)) {
            actions_[action].key = *key;
        } else if (const auto* button = std::get_if<sf::Mouse::Button>(&keyboardMouse)) {
            actions_[action].mouseButton = *button;
        }
        if (const auto* button = std::get_if<unsigned int>(&gamepad)) {
            actions_[action].joystickButton = *button;
        } else if (const auto* axis = std::get_if<GamepadAxis>(&gamepad)) {
            ActionBinding& entry = actions_[action];
            entry.axis = axis->axis;
            entry.axisDirection = axis->direction;
        }
    }
}

float InputController::getAxisValue(const ActionBinding& binding) const
{
    // Besides "none", an axis number from a hand-edited file that the library
    // does not know reads as centred.
    if (binding.axis < 0 || binding.axis >= sf::Joystick::AxisCount) {
        return 0.f;
    }
    const auto axis = static_cast<sf::Joystick::Axis>(binding.axis);
    float position = devices_.getJoystickAxisPosition(joystickId_, axis) / 100.f;
    // Example: a position of -60 is -0.6; direction 0 keeps it and gives 0.6, direction 1 clamps
    // it to 0. A direction other than 0 or 1 always reads 0.
    switch (binding.axisDirection) {
    case 1:
        position = std::clamp(position, 0.f, 1.f);
        break;
    case 0:
        position = std::clamp(position, -1.f, 0.f);
        break;
    default:
        position = 0.f;
        break;
    }
    const float value = std::fabs(position);
    // A value equal to the deadzone passes: 0.1 gives 0.1, while 0.05 gives 0.
    return deadzone_ > value ? 0.f : value;
}

bool InputController::isPressed(const ActionBinding& binding) const
{
    return (binding.mouseButton != sf::Mouse::ButtonCount && devices_.isMouseButtonPressed(binding.mouseButton)) ||
           (binding.key != sf::Keyboard::Unknown && devices_.isKeyPressed(binding.key)) ||
           (binding.joystickButton != sf::Joystick::ButtonCount &&
            devices_.isJoystickButtonPressed(joystickId_, binding.joystickButton));
}

bool InputController::isActive(const ActionBinding& binding) const
{
    // An axis counts as active only past half: a stick at 0.3 moves the cursor through
    // getActionValue but fires no edge or held query.
    return isPressed(binding) || getAxisValue(binding) > 0.5f;
}

float InputController::getActionValue(int action) const
{
    // A hand-edited settings file may leave an action out: it is simply never active.
    const auto found = actions_.find(action);
    if (found == actions_.end()) {
        return 0.f;
    }
    if (isPressed(found->second)) {
        return 1.f;
    }
    // A pressed input wins outright as 1; the axis is read only while the joystick is connected.
    return devices_.isJoystickConnected(joystickId_) ? getAxisValue(found->second) : 0.f;
}

sf::Vector2f InputController::getCursorDirection() const
{
    const float right = getActionValue(InputAction::CursorRight);
    const float left = getActionValue(InputAction::CursorLeft);
    const float down = getActionValue(InputAction::CursorDown);
    const float up = getActionValue(InputAction::CursorUp);
    // Example: right pressed (1) and the stick 0.4 to the left give x = 0.6.
    return {right - left, down - up};
}

bool InputController::isActionTriggered(int action, bool continuous)
{
    const bool focused = devices_.windowHasFocus();
    // hadFocus_ starts true, so nothing is marked at start. While unfocused every input reads
    // released, so the latches and marks clear; each action held at the moment the focus returns
    // is marked, whichever action is being asked about.
    if (focused && !hadFocus_) {
        // Back from another program: what is down now was pressed there.
        for (auto& [id, entry] : actions_) {
            entry.downBeforeFocus = isActive(entry);
        }
    }
    hadFocus_ = focused;

    const auto found = actions_.find(action);
    if (found == actions_.end()) {
        return false;
    }
    ActionBinding& binding = found->second;
    if (!isActive(binding)) {
        binding.latched = false;
        binding.downBeforeFocus = false;
        return false;
    }
    if (continuous) {
        // A held query ignores the focus mark but still honours the latch: once an edge query has
        // reported this press, held queries return false until it is released.
        return !binding.latched;
    }
    if (binding.latched || binding.downBeforeFocus) {
        return false;
    }
    binding.latched = true;
    return true;
}

bool InputController::isBackTriggered()
{
    if (touchBack_) {
        touchBack_ = false; // one touch, one "back"
        return true;
    }
    return isActionTriggered(InputAction::Back, false);
}

bool InputController::isConfirmTriggered()
{
    return isActionTriggered(InputAction::Confirm, false);
}

bool InputController::isMenuCycleLeftTriggered()
{
    return isActionTriggered(InputAction::MenuCycleLeft, false);
}

bool InputController::isMenuCycleRightTriggered()
{
    return isActionTriggered(InputAction::MenuCycleRight, false);
}

bool InputController::isMagnetizeRedActive()
{
    // When the touch flag is set, the short-circuit skips the held query, so it updates no focus
    // state.
    return touchMagnetizeRed_ || isActionTriggered(InputAction::MagnetizeRed, true);
}

bool InputController::isMagnetizeBlueActive()
{
    return touchMagnetizeBlue_ || isActionTriggered(InputAction::MagnetizeBlue, true);
}

bool InputController::isStartTriggered()
{
    // Touching either colour also starts the level.
    if (touchStart_ || touchMagnetizeBlue_ || touchMagnetizeRed_) {
        touchStart_ = false;
        // Only the start flag is consumed here; while a colour touch flag stays set, every call
        // returns true.
        return true;
    }
    return isActionTriggered(InputAction::Start, false);
}

void InputController::setTouchAction(int action, bool pressed)
{
    switch (action) {
    case InputAction::Back:
        touchBack_ = pressed;
        break;
    case InputAction::MagnetizeRed:
        touchMagnetizeRed_ = pressed;
        break;
    case InputAction::MagnetizeBlue:
        touchMagnetizeBlue_ = pressed;
        break;
    case InputAction::Start:
        touchStart_ = pressed;
        break;
    default:
        break;
    }
}

bool InputController::hasTouchAction(int action) const
{
    switch (action) {
    case InputAction::Back:
        return touchBack_;
    case InputAction::MagnetizeRed:
        return touchMagnetizeRed_;
    case InputAction::MagnetizeBlue:
        return touchMagnetizeBlue_;
    case InputAction::Start:
        return touchStart_;
    default:
        return false;
    }
}

void InputController::clearTouchActions()
{
    touchMagnetizeRed_ = false;
    touchMagnetizeBlue_ = false;
    touchStart_ = false;
    touchBack_ = false;
}
