#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "app/StringProvider.hpp"
#include "framework/App.hpp"
#include "framework/AppState.hpp"
#include "framework/Window.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Event.hpp>

#include <exception>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Stand-in first screen until the menus exist: it only clears the window and
// ends the run when the window is asked to close.
class AppStateStartup final : public zup::AppState {
public:
    AppStateStartup(zup::App& owner, Gui&, Settings&) : zup::AppState(owner) {}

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
        // Built in this order and torn down in reverse, on both paths: no
        // state may outlive the resources of the Gui it refers to.
        std::optional<Settings> settings;
        std::optional<zup::Window> window;
        std::optional<zup::App> app;
        std::optional<Gui> gui;
        try {
            settings.emplace(loadSettings(settingsFilePath));
            window.emplace();
            window->open(settings->video.resolution, "Tarnwick", settings->video.fullscreen);
            app.emplace(*window);
            gui.emplace(*window, "../assets", Language::English, *settings);
            window->getRenderWindow().setMouseCursorVisible(false);
            app->pushState<AppStateStartup>(*gui, *settings);
            app->run();

            saveSettings(*settings);
            app->clearStack();
            gui.reset();
            app.reset();
            window.reset();
        } catch (const std::exception& e) {
            if (app) {
                app->clearStack();
            }
            gui.reset();
            // The App gives the real error streams back as it goes.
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
