#include "game/states/AppStateGame.hpp"

#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Window.hpp"
#include "game/HintText.hpp"
#include "game/LevelResult.hpp"
#include "game/MapData.hpp"
#include "game/states/AppStateLevelEndTransition.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "screens/AppStateHint.hpp"
#include "screens/AppStatePause.hpp"

#include <SFML/Window/Event.hpp>

AppStateGame::AppStateGame(zup::App& owner, Gui& bundle, Settings& gameSettings, const LevelConfig& levelConfig)
    : AppStateGame(owner, bundle, gameSettings, levelConfig,
                   MapData(bundle.resources.get<tiled::FiniteMapModel>(levelConfig.levelId)))
{
    // The map description is gone now; the level and the scene hold what they need.
    paused = false;
    // No touch survives from an earlier attempt or screen.
    gui.input.clearTouchActions();
    if (config.showHint && settings.features.showHints && !level.labels.empty()) {
        app.pushState<AppStateHint>(gui, settings, buildHintText(level.labels, gui.strings));
    }
}

AppStateGame::AppStateGame(zup::App& owner, Gui& bundle, Settings& gameSettings, const LevelConfig& levelConfig,
                           const MapData& map)
    : zup::AppState(owner), gui(bundle), settings(gameSettings), config(levelConfig),
      touchControls(bundle.resources, bundle.input, gameSettings.input, owner.window.getRenderWindow().getSize()),
      level(map), simulation(events, level, bundle.input, gameSettings.input),
      scene(owner.window, bundle.resources, gameSettings.video, bundle.strings, level, map, config),
      sounds(bundle.resources, gameSettings)
{
}

void AppStateGame::input()
{
    if (gui.input.isBackTriggered()) {
        paused = true;
        app.pushState<AppStatePause>(gui, settings);
    }
    sf::Event event{};
    while (app.window.getRenderWindow().pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            app.exit();
        } else if (event.type == sf::Event::TouchBegan) {
            touchControls.onTouchBegan(event.touch);
        } else if (event.type == sf::Event::TouchEnded) {
            touchControls.onTouchEnded(event.touch);
        }
    }
}

void AppStateGame::update()
{
    simulation.update(app.time);
    scene.update(app.time);

    // The fanfare looks at the goal first, the result at the spikes first: a
    // spike and the goal in one step play the win and count as lost.
    const bool won = level.contactListener.won;
    const bool dead = level.contactListener.dead;
    if (won) {
        events.emplace_back(Win{});
    } else if (dead) {
        events.emplace_back(Lose{});
    }
    for (const SoundEvent& event : events) {
        sounds.play(event);
    }
    events.clear();

    if (dead) {
        app.pushState<AppStateLevelEndTransition>(gui, settings, LevelResult{false, 0, 0.f});
    } else if (won) {
        app.pushState<AppStateLevelEndTransition>(gui, settings, LevelResult{true, config.levelIndex, level.elapsed});
    }
}

void AppStateGame::draw()
{
    scene.draw(paused);
    if (!paused) {
        touchControls.draw(app.window);
    }
}

void AppStateGame::restoreFocus(const std::string& message)
{
    paused = false;
    if (!message.empty()) {
        app.popState(message);
        return;
    }
    touchControls.relayout(app.window.getRenderWindow().getSize(), settings.input);
}
