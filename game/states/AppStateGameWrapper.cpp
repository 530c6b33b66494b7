/*
 * Each input call pushes a new AppStateGame attempt and then clears showHint, so only the first
 * attempt can push the hint. RestartLevel coming back leaves the wrapper on top for the next push.
 * Any other message pops it.
 */
#include "game/states/AppStateGameWrapper.hpp"

#include "framework/App.hpp"
#include "game/AppMessage.hpp"
#include "game/states/AppStateGame.hpp"

AppStateGameWrapper::AppStateGameWrapper(zup::App& owner, Gui& bundle, Settings& gameSettings,
                                         const LevelConfig& levelConfig)
    : zup::AppState(owner), gui_(bundle), settings_(gameSettings), config_(levelConfig)
{
}

void AppStateGameWrapper::input()
{
    app_.pushState<AppStateGame>(gui_, settings_, config_);
    config_.showHint = false;
}

void AppStateGameWrapper::restoreFocus(const std::string& message)
{
    const auto decoded = decodeMessage(message);
    // A message that does not decode also pops the wrapper.
    if (decoded && std::holds_alternative<RestartLevel>(*decoded)) {
        return;
    }
    app_.popState(message);
}
