#include "framework/App.hpp"
#include "framework/AppState.hpp"
#include "framework/Window.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <exception>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Stand-in first screen until the menus exist: it only clears the window and
// ends the run when the window is asked to close.
class AppStateStartup final : public zup::AppState {
public:
    explicit AppStateStartup(zup::App& owner) : zup::AppState(owner) {}

    void input() override
    {
        sf::Event event{};
        while (app.window.getRenderWindow().pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                app.exit();
            }
        }
    }
    void update() override {}
    void draw() override {}
    void restoreFocus(const std::string&) override {}
    void loseFocus() override {}
};

} // namespace

int main()
{
    std::optional<std::string> failure;
    {
        // Built in this order and torn down in reverse, on both paths.
        std::optional<zup::Window> window;
        std::optional<zup::App> app;
        try {
            window.emplace();
            const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
            window->open({desktop.width, desktop.height}, "Tarnwick", false);
            app.emplace(*window);
            window->getRenderWindow().setMouseCursorVisible(false);
            app->pushState<AppStateStartup>();
            app->run();
            app->clearStack();
            app.reset();
            window.reset();
        } catch (const std::exception& e) {
            // No state may outlive what it refers to; the App gives the real
            // error stream back before the message is printed.
            if (app) {
                app->clearStack();
            }
            app.reset();
            window.reset();
            failure = e.what();
        }
    }
    if (failure) {
        sf::err() << *failure << std::endl;
        return 1;
    }
    return 0;
}
