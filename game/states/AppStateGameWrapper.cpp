#include "game/states/AppStateGameWrapper.hpp"

#include "framework/App.hpp"
#include "game/AppMessage.hpp"
#include "game/states/AppStateGame.hpp"

AppStateGameWrapper::AppStateGameWrapper(zup::App& owner, Gui& bundle, Settings& gameSettings,
                                         const LevelConfig& levelConfig)
    : zup::AppState(owner), gui(bundle), settings(gameSettings), config(levelConfig)
{
}

void AppStateGameWrapper::input()
{
    app_.pushState<AppStateGame>(gui, settings, config);
    config.showHint = false;
}

void AppStateGameWrapper::restoreFocus(const std::string& message)
{
    const auto decoded = decodeMessage(message);
    if (decoded && std::holds_alternative<RestartLevel>(*decoded)) {
        return;
    }
    app_.popState(message);
}
