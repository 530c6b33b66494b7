#pragma once

// A window, the Gui bundle over the real assets and a fresh App for each test,
// with the devices scripted so a test can press Confirm and Back.

#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "framework/Window.hpp"
#include "support/AppTestAccess.hpp"
#include "support/BottomState.hpp"
#include "support/Clicks.hpp"
#include "support/FakeDevices.hpp"
#include "support/ScopedEnv.hpp"
#include "support/Screenshots.hpp"
#include "support/TempDir.hpp"
#include "support/Widgets.hpp"
#include "ui/Container.hpp"
#include "ui/Texture.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace menu_test {

inline constexpr unsigned windowWidth = 1024;
inline constexpr unsigned windowHeight = 768;

// Confirm is gamepad button 0 and Back is Escape in the default bindings.
using testing_support::FakeDevices;

inline unsigned fixedDpi()
{
    return 96; // u = 31, t = 12
}

// Built once per test program: loading every asset takes a while.
struct Shared {
    zup::Window window;
    Settings settings;
    FakeDevices pad;
    std::unique_ptr<Gui> gui;

    Shared()
    {
        setDpiSource(&fixedDpi);
        window.open({windowWidth, windowHeight}, "Tarnwick", false);
        gui = std::make_unique<Gui>(window, std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets", Language::English,
                                    settings);
        gui->input = InputController(settings.bindings, pad);
    }

    static Shared& get()
    {
        static Shared shared;
        return shared;
    }
};

class MenuTest : public testing::Test {
protected:
    testing_support::TempDir dir{true}; // the App's log files and the settings file land here
    Shared& shared = Shared::get();
    zup::Window& window = shared.window;
    Gui& gui = *shared.gui;
    FakeDevices& pad = shared.pad;
    Settings settings;
    std::unique_ptr<zup::App> app;
    std::optional<testing_support::ScopedEnv> configHome;

    void SetUp() override
    {
        configHome.emplace("XDG_CONFIG_HOME", dir.path().c_str());
        setUiScale(1.f);
        pad.keys.clear();
        pad.joystickButtons.clear();
        // A fresh controller over the released pad, as at start-up: no press
        // held at the end of another test is still latched.
        gui.input = InputController(settings.bindings, pad);
        settings.video.resolution = {windowWidth, windowHeight};
        settings.video.fullscreen = false;
        gui.gui.removeAllWidgets();
        app = std::make_unique<zup::App>(window);
    }

    void TearDown() override
    {
        app.reset();
        gui.gui.removeAllWidgets();
        gui.jukebox.music.stop();
        setUiScale(1.f);
        configHome.reset();
    }

    // Lets the requests made between frames take effect, as the end of a frame does.
    void endFrame() { zup::AppTestAccess::applyRequests(*app); }

    sf::Texture& texture(const std::string& id) { return gui.resources.get<sf::Texture>(id); }

    template <typename T> std::shared_ptr<T> find(const std::string& name) { return gui.gui.get<T>(name); }

    // Puts the real pointer (and so the drawn cursor) on the middle of the widget.
    void pointAt(const ui::Widget& widget)
    {
        const sf::Vector2f centre = testing_support::centreOf(widget);
        sf::Mouse::setPosition({static_cast<int>(centre.x), static_cast<int>(centre.y)}, window.getRenderWindow());
    }

    // One press and release of a gamepad button or key over input steps of the given screen.
    template <typename Step> void tapButton(unsigned int button, Step step)
    {
        pad.joystickButtons.insert(button);
        step();
        pad.joystickButtons.erase(button);
        step();
    }
    template <typename Step> void tapKey(sf::Keyboard::Key key, Step step)
    {
        pad.keys.insert(key);
        step();
        pad.keys.erase(key);
        step();
    }

    // Draws the GUI and the cursor and saves the frame under the build folder.
    void screenshot(const std::string& name, const std::function<void()>& draw)
    {
        auto& target = window.getRenderWindow();
        target.clear(sf::Color::Black);
        draw();
        ASSERT_TRUE(testing_support::saveScreenshot(testing_support::capture(target), name));
        target.display();
    }
};

using testing_support::centreOf;
using testing_support::click;
using testing_support::findAll;
using testing_support::findFirst;

// The widgets of a container that are of the given type, in order.
template <typename T> std::vector<std::shared_ptr<T>> childrenOfType(const ui::Container& container)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& widget : container.getWidgets()) {
        if (auto typed = std::dynamic_pointer_cast<T>(widget)) {
            found.push_back(typed);
        }
    }
    return found;
}

template <typename T> std::shared_ptr<T> childAt(const ui::Container& container, std::size_t index)
{
    return std::dynamic_pointer_cast<T>(container.getWidgets().at(index));
}

} // namespace menu_test
