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
    paused_ = false;
    // No touch survives from an earlier attempt or screen.
    gui_.input.clearTouchActions();
    if (config_.showHint && settings_.features.showHints && !level_.labels().empty()) {
        app_.pushState<AppStateHint>(gui_, settings_, buildHintText(level_.labels(), gui_.strings));
    }
}

AppStateGame::AppStateGame(zup::App& owner, Gui& bundle, Settings& gameSettings, const LevelConfig& levelConfig,
                           const MapData& map)
    : zup::AppState(owner), gui_(bundle), settings_(gameSettings), config_(levelConfig),
      touchControls_(bundle.resources, bundle.input, gameSettings.input, owner.window.getRenderWindow().getSize()),
      level_(map), simulation_(events_, level_, bundle.input, gameSettings.input),
      scene_(owner.window, bundle.resources, gameSettings.video, bundle.strings, level_, map, config_),
      sounds_(bundle.resources, gameSettings)
{
}

void AppStateGame::input()
{
    // A running attempt that loses the window's focus (another program, a
    // minimised window) waits on the pause screen: nobody could steer it.
    // Its song has already paused with the focus, as on every screen.
    if (gui_.input.isBackTriggered() || (level_.started() && !gui_.input.windowHasFocus())) {
        paused_ = true;
        app_.pushState<AppStatePause>(gui_, settings_);
    }
    sf::Event event{};
    while (app_.window.getRenderWindow().pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            app_.exit();
        } else if (event.type == sf::Event::TouchBegan) {
            touchControls_.onTouchBegan(event.touch);
        } else if (event.type == sf::Event::TouchEnded) {
            touchControls_.onTouchEnded(event.touch);
        }
    }
}

void AppStateGame::update()
{
    // The frame loop still updates the attempt in the frame whose input
    // paused it. One frame has one outcome: the world waits with the
    // attempt, so a spike or the goal in this step cannot push a second
    // screen above the pause screen; it is met after "resume game".
    if (paused_) {
        return;
    }
    simulation_.update(app_.time);
    scene_.update(app_.time);

    // The fanfare looks at the goal first, the result at the spikes first: a
    // spike and the goal in one step play the win and count as lost.
    const bool won = level_.contactListener().won;
    const bool dead = level_.contactListener().dead;
    if (won) {
        events_.emplace_back(Win{});
    } else if (dead) {
        events_.emplace_back(Lose{});
    }
    for (const SoundEvent& event : events_) {
        sounds_.play(event);
    }
    events_.clear();

    if (dead) {
        app_.pushState<AppStateLevelEndTransition>(gui_, settings_, LevelResult{false, 0, 0.f});
    } else if (won) {
        app_.pushState<AppStateLevelEndTransition>(gui_, settings_,
                                                   LevelResult{true, config_.levelIndex, level_.elapsed()});
    }
}

void AppStateGame::draw()
{
    scene_.draw(paused_);
    if (!paused_) {
        touchControls_.draw(app_.window);
    }
}

void AppStateGame::restoreFocus(const std::string& message)
{
    paused_ = false;
    if (!message.empty()) {
        app_.popState(message);
        return;
    }
    touchControls_.relayout(app_.window.getRenderWindow().getSize(), settings_.input);
}
