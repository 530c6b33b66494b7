#pragma once

// What the window tests of a level share: the game's real assets in one Gui,
// a scripted keyboard, frames at a fixed step, small levels and a state that
// notes the messages reaching the bottom of the stack.
#include "support/BottomState.hpp"
#include "support/FakeDevices.hpp"
#include "support/LevelFixtures.hpp"

#include "app/Gui.hpp"
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "framework/AppState.hpp"
#include "framework/Window.hpp"
#include "game/LevelConfig.hpp"
#include "game/tiled/LevelLoading.hpp"
#include "support/TempDir.hpp"
#include "support/Widgets.hpp"
#include "ui/Button.hpp"
#include "ui/Container.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game_testing {

inline const std::filesystem::path realAssets = std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";

inline constexpr sf::Int64 frameMicroseconds = 8333; // 120 frames a second

// One frame of the App, with a fixed frame time instead of the clock, so that
// a level plays the same every run. With a picture given, it receives the
// frame as it is shown.
inline void frame(zup::App& app, sf::Image* picture = nullptr)
{
    app.runFrame([&app, picture] {
        if (picture == nullptr) {
            return;
        }
        const sf::RenderWindow& target = app.window.getRenderWindow();
        sf::Texture texture;
        if (texture.create(target.getSize().x, target.getSize().y)) {
            texture.update(target);
            *picture = texture.copyToImage();
        }
    });
    app.time.elapsed = sf::microseconds(frameMicroseconds);
    app.time.deltaTime = static_cast<float>(frameMicroseconds) / 1000000.f;
}

// Frames until the stack holds `count` states; false when it never does.
inline bool runUntilCount(zup::App& app, std::size_t count, int maxFrames, int* framesTaken = nullptr)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (app.stateCount() == count) {
            if (framesTaken != nullptr) {
                *framesTaken = i;
            }
            return true;
        }
        if (app.stateCount() == 0) {
            return false;
        }
        frame(app);
    }
    return app.stateCount() == count;
}

using testing_support::findButton;

inline LevelConfig configFor(const std::string& levelId, std::uint64_t levelIndex = 0, bool showHint = false)
{
    return LevelConfig{levelIndex, levelId, "grass_tileset.png", "base", "background-forest.png", showHint};
}

// One window and the game's assets for a whole test program; each test gets
// a fresh App and settings, and plays with a scripted keyboard.
class GameWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = std::make_unique<zup::Window>();
        window->open({960, 540}, "Tarnwick test", false);
        const Settings defaults;
        gui = std::make_unique<Gui>(*window, realAssets, Language::English, defaults);
        addLevel("goal.json", level_fixtures::goalLevel());
        addLevel("spike.json", level_fixtures::spikeLevel());
        addLevel("hint.json", level_fixtures::goalLevel({level_fixtures::label("$TUTORIAL1", 10, 10)}));
        // A 25 x 9 level with two tutorial labels that holding red from the
        // start wins: a whole level to look at, which stays as it is.
        addLevel("red-held-wins.json",
                 tiled::loadLevel(std::filesystem::path(TARNWICK_SOURCE_DIR) / "tests/game/levels/red-held-wins.json"));
    }
    static void TearDownTestSuite()
    {
        gui.reset();
        window.reset();
    }
    static void addLevel(const std::string& id, tiled::FiniteMapModel model)
    {
        ASSERT_TRUE(gui->resources.insert(id, std::move(model)).has_value()) << id;
    }

    void SetUp() override
    {
        gui->input = InputController(settings.bindings, keys);
        gui->gui.removeAllWidgets();
        app.emplace(*window);
        app->pushState<testing_support::BottomState>(received);
    }
    void TearDown() override
    {
        app->clearStack();
        app.reset();
        gui->input = InputController(settings.bindings, gui->devices); // the scripted keys go with the test
        gui->gui.removeAllWidgets();
    }

    static inline std::unique_ptr<zup::Window> window;
    static inline std::unique_ptr<Gui> gui;

    testing_support::TempDir logs{true}; // the App writes its logs into the working folder
    Settings settings;
    testing_support::FakeDevices keys;
    std::vector<std::string> received;
    std::optional<zup::App> app;
};

} // namespace game_testing
