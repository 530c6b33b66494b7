#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "app/StringProvider.hpp"
#include "framework/App.hpp"
#include "framework/StopSignals.hpp"
#include "framework/Window.hpp"
#include "screens/AppStateMainMenu.hpp"

#include <SFML/System/Err.hpp>

#include <exception>
#include <optional>
#include <ostream>
#include <string>

int main()
{
    // A session ended by log-out, kill or Ctrl-C still saves the settings.
    zup::installStopSignalHandlers();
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
            app->pushState<AppStateMainMenu>(*gui, *settings);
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
