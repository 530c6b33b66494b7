/*
 * Advances the circle transition by the frame time each update. When the transition finishes, a
 * win pushes AppStateLevelEnd. A loss pops this state with RestartLevel. The attempt below passes
 * that non-empty message on, and the wrapper consumes it and pushes a fresh attempt.
 */
#include "game/states/AppStateLevelEndTransition.hpp"

#include "framework/App.hpp"
#include "framework/Window.hpp"
#include "game/AppMessage.hpp"
#include "screens/AppStateLevelEnd.hpp"

#include <SFML/Window/Event.hpp>

AppStateLevelEndTransition::AppStateLevelEndTransition(zup::App& owner, Gui& bundle, Settings& gameSettings,
                                                       const LevelResult& levelResult)
    : zup::AppState(owner), gui_(bundle), settings_(gameSettings), result_(levelResult),
      transition_(owner.window.getRenderWindow().getSize(), levelResult.won)
{
    // The attempt stays visible under the circle, frozen.
    drawUnderlying_ = true;
}

void AppStateLevelEndTransition::input()
{
    sf::Event event{};
    // Every event is drained here so none piles up while the circle grows. Only Closed has an
    // effect.
    while (app_.window.getRenderWindow().pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            app_.exit();
        }
    }
}

void AppStateLevelEndTransition::update()
{
    transition_.advance(app_.time.elapsed);
    if (!transition_.finished()) {
        return;
    }
    if (result_.won) {
        app_.pushState<AppStateLevelEnd>(gui_, settings_, static_cast<std::size_t>(result_.levelIndex), result_.time);
    } else {
        // The loss result carries no level index or time, so none is used.
        app_.popState(messageText<RestartLevel>());
    }
}

void AppStateLevelEndTransition::draw()
{
    app_.window.getRenderWindow().draw(transition_.shape);
}

void AppStateLevelEndTransition::restoreFocus(const std::string& message)
{
    // Whatever the level-end screen returns travels down through the attempt to the wrapper.
    app_.popState(message);
}
