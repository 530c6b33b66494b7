#include "app/InputDevices.hpp"

namespace {

class SfmlInputDevices final : public InputDevices {
public:
    bool isKeyPressed(sf::Keyboard::Key key) const override
    {
        return key >= 0 && key < sf::Keyboard::KeyCount && sf::Keyboard::isKeyPressed(key);
    }
    bool isMouseButtonPressed(sf::Mouse::Button button) const override
    {
        return button >= 0 && button < sf::Mouse::ButtonCount && sf::Mouse::isButtonPressed(button);
    }
    bool isJoystickConnected(unsigned int joystick) const override
    {
        return joystick < sf::Joystick::Count && sf::Joystick::isConnected(joystick);
    }
    bool isJoystickButtonPressed(unsigned int joystick, unsigned int button) const override
    {
        return joystick < sf::Joystick::Count && button < sf::Joystick::ButtonCount &&
               sf::Joystick::isButtonPressed(joystick, button);
    }
    float getJoystickAxisPosition(unsigned int joystick, sf::Joystick::Axis axis) const override
    {
        return joystick < sf::Joystick::Count ? sf::Joystick::getAxisPosition(joystick, axis) : 0.f;
    }
};

} // namespace

const InputDevices& sfmlInputDevices()
{
    static const SfmlInputDevices devices;
    return devices;
}
