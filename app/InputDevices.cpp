#include "app/InputDevices.hpp"

#include "framework/Window.hpp"

namespace {

// Older than this, an answer about the focus is asked again: well under a
// frame, so a frame's queries share one answer and the next frame asks anew.
const sf::Time focusAnswerLifetime = sf::milliseconds(1);

} // namespace

bool SfmlInputDevices::isKeyPressed(sf::Keyboard::Key key) const
{
    return key >= 0 && key < sf::Keyboard::KeyCount && sf::Keyboard::isKeyPressed(key);
}

bool SfmlInputDevices::isMouseButtonPressed(sf::Mouse::Button button) const
{
    return button >= 0 && button < sf::Mouse::ButtonCount && sf::Mouse::isButtonPressed(button);
}

bool SfmlInputDevices::isJoystickConnected(unsigned int joystick) const
{
    return joystick < sf::Joystick::Count && sf::Joystick::isConnected(joystick);
}

bool SfmlInputDevices::isJoystickButtonPressed(unsigned int joystick, unsigned int button) const
{
    return joystick < sf::Joystick::Count && button < sf::Joystick::ButtonCount &&
           sf::Joystick::isButtonPressed(joystick, button);
}

float SfmlInputDevices::getJoystickAxisPosition(unsigned int joystick, sf::Joystick::Axis axis) const
{
    return joystick < sf::Joystick::Count ? sf::Joystick::getAxisPosition(joystick, axis) : 0.f;
}

bool SfmlInputDevices::windowHasFocus() const
{
    if (!asked_ || sinceAsked_.getElapsedTime() > focusAnswerLifetime) {
        // A closed window (between the two halves of a re-creation) has no focus.
        focused_ = window_->getRenderWindow().hasFocus();
        asked_ = true;
        sinceAsked_.restart();
    }
    return focused_;
}
