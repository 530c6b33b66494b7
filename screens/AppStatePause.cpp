#include "screens/AppStatePause.hpp"

#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "framework/Window.hpp"
#include "game/AppMessage.hpp"
#include "screens/AppStateOptions.hpp"
#include "screens/builders/ButtonListBuilder.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"

#include <SFML/Graphics/Image.hpp>

AppStatePause::AppStatePause(zup::App& owner, Gui& bundle, Settings& gameSettings)
    : zup::AppState(owner), gui_(bundle), settings_(gameSettings)
{
    // The level stands still underneath, lightened by the overlay.
    drawUnderlying_ = true;
    const sf::Vector2u size = app_.window.getRenderWindow().getSize();
    sf::Image image;
    image.create(size.x, size.y, sf::Color(255, 255, 255, 96));
    // A window without area gives no texture; the screen then has no overlay
    // picture, and the level shows through unchanged.
    (void)overlay_.loadFromImage(image);
    buildLayout();
}

void AppStatePause::input()
{
    handleMenuInput(app_, gui_, settings_.input, false);
}

void AppStatePause::draw()
{
    drawMenu(gui_);
}

void AppStatePause::restoreFocus(const std::string& message)
{
    // The options return with the plain return; a request that reaches this
    // screen otherwise is meant for the attempt below it.
    if (passOnMessage(app_, message)) {
        return;
    }
    buildLayout();
}

void AppStatePause::buildLayout()
{
    ButtonListBuilder buttons;
    buttons
        .addButton(
            gui_.strings.get(string_id::resumeGame), [this] { app_.popState(""); }, "")
        .addButton(
            gui_.strings.get(string_id::restartLevel), [this] { app_.popState(messageText<RestartLevel>()); }, "")
        .addButton(
            gui_.strings.get(string_id::levelSelection),
            [this] { app_.popState(messageText<PopIfNotLevelSelection>()); }, "")
        .addButton(
            gui_.strings.get(string_id::options), [this] { app_.pushState<AppStateOptions>(gui_, settings_); }, "")
        .addButton(
            gui_.strings.get(string_id::exit), [this] { app_.exit(); }, "");
    buildFittedScreen(gui_, [&] {
        const auto layout = LayoutBuilder::create(overlay_)
                                .withHeading(gui_.strings.get(string_id::gamePaused), false)
                                .withContent(buttons.build(ButtonListAlignment::Center));
        setRootContainer(gui_, layout.getRoot());
    });
}
