#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "app/StringProvider.hpp"
#include "framework/App.hpp"
#include "framework/HeapReuse.hpp"
#include "framework/StopSignals.hpp"
#include "framework/Window.hpp"
#include "screens/AppStateMainMenu.hpp"

#include <SFML/System/Err.hpp>

#include <exception>
#include <optional>
#include <ostream>

namespace {

// What a session is built of, in the order it is built. It is torn down in
// reverse on both paths, the normal end and a failure: no state may outlive
// the resources of the Gui it refers to, and the App gives the real error
// streams back before the window goes.
struct Session {
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session()
    {
        if (app) {
            app->clearStack();
        }
        gui.reset();
        app.reset();
        window.reset();
    }

    std::optional<Settings> settings;
    std::optional<zup::Window> window;
    std::optional<zup::App> app;
    std::optional<Gui> gui;
};

} // namespace

int main()
{
    // A session ended by log-out, kill or Ctrl-C still saves the settings.
    zup::installStopSignalHandlers();
    zup::keepFreedHeapForReuse();
    try {
        Session session;
        session.settings.emplace(loadSettings(settingsFilePath));
        Settings& settings = *session.settings;
        session.window.emplace();
        session.window->open(settings.video.resolution, "Tarnwick", settings.video.fullscreen);
        session.app.emplace(*session.window);
        session.gui.emplace(*session.window, "../assets", Language::English, settings);
        session.window->setMouseCursorVisible(false);
        session.app->pushState<AppStateMainMenu>(*session.gui, settings);
        session.app->run();
        saveSettings(settings);
    } catch (const std::exception& e) {
        // The session is torn down by now, so this reaches the real stream.
        sf::err() << e.what() << std::endl;
        return 1;
    }
    return 0;
}
