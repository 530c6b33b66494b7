#include "screens/builders/MenuInput.hpp"

#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "framework/Window.hpp"

#include <SFML/Window/Event.hpp>

namespace {

sf::Event leftButtonEvent(sf::Event::EventType type, sf::Vector2f position)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = sf::Mouse::Left;
    event.mouseButton.x = static_cast<int>(position.x);
    event.mouseButton.y = static_cast<int>(position.y);
    return event;
}

sf::Event mouseMoveEvent(sf::Vector2f position)
{
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = static_cast<int>(position.x);
    event.mouseMove.y = static_cast<int>(position.y);
    return event;
}

// Keys, mouse buttons and the wheel: what a player does, as opposed to what
// happens to the window.
bool isPlayerInput(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
    case sf::Event::TextEntered:
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
    case sf::Event::MouseWheelMoved:
    case sf::Event::MouseWheelScrolled:
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        return true;
    default:
        return false;
    }
}

} // namespace

void handleMenuInput(zup::App& app, Gui& gui, const InputSettings& input, bool disableBack)
{
    gui.cursor.update(app.time, input.cursorSpeed);
    // Screens and tabs change under a pointer that rests: the widgets learn
    // every frame where the cursor stands, as if the mouse had moved there.
    const sf::Vector2u size = app.window.getRenderWindow().getSize();
    const sf::Vector2f at = gui.cursor.getPosition();
    if (at.x >= 0.f && at.y >= 0.f && at.x < static_cast<float>(size.x) && at.y < static_cast<float>(size.y)) {
        gui.gui.handleEvent(mouseMoveEvent(at));
    }

    // A click reaches the window under the pointer even while another
    // program has the keyboard: the widgets take none while it has.
    const bool focused = gui.input.windowHasFocus();
    sf::Event event{};
    while (app.window.getRenderWindow().pollEvent(event)) {
        switch (event.type) {
        case sf::Event::Closed:
            app.exit();
            break;
        default:
            if (focused || !isPlayerInput(event)) {
                gui.gui.handleEvent(event);
            }
            break;
        }
    }

    if (gui.input.isConfirmTriggered()) {
        // Confirm is a left click wherever the drawn cursor stands.
        gui.gui.handleEvent(leftButtonEvent(sf::Event::MouseButtonPressed, gui.cursor.getPosition()));
        gui.gui.handleEvent(leftButtonEvent(sf::Event::MouseButtonReleased, gui.cursor.getPosition()));
    } else if (!disableBack && gui.input.isBackTriggered()) {
        app.popState("");
    }
}

bool passOnMessage(zup::App& app, const std::string& message)
{
    if (message.empty()) {
        return false;
    }
    app.popState(message);
    return true;
}

void drainWindowEvents(zup::App& app)
{
    sf::Event event{};
    while (app.window.getRenderWindow().pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            app.exit();
        }
    }
}

void drawMenu(Gui& gui)
{
    gui.gui.draw();
    gui.cursor.draw();
}
