/*
 * Sets up the first screen: it caps the frame rate, builds a logo and a three-button column over
 * the tree background, and starts a random menu song. Input and drawing go to the shared menu
 * helpers. "play" and "options" push their screens over this one with the same Gui and Settings,
 * and every return rebuilds the layout.
 */
#include "screens/AppStateMainMenu.hpp"

#include "app/AssetIds.hpp"
#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "framework/Window.hpp"
#include "screens/AppStateLevelSelect.hpp"
#include "screens/AppStateOptions.hpp"
#include "screens/builders/ButtonListBuilder.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"

#include <SFML/Graphics/Texture.hpp>

AppStateMainMenu::AppStateMainMenu(zup::App& owner, Gui& bundle, Settings& appSettings)
    : zup::AppState(owner), gui_(bundle), settings_(appSettings)
{
    app_.window.setFramerateLimit(120);
    buildLayout();
    // The song starts only here; restoreFocus just rebuilds and does not start another.
    gui_.jukebox.playRandomMenuSong();
}

void AppStateMainMenu::input()
{
    handleMenuInput(app_, gui_, settings_.input, true);
}

void AppStateMainMenu::draw()
{
    drawMenu(gui_);
}

void AppStateMainMenu::restoreFocus(const std::string&)
{
    // A screen above may have changed the UI scale: build with the new unit.
    buildLayout();
}

void AppStateMainMenu::buildLayout()
{
    ButtonListBuilder buttons;
    // Only the exit button gets a widget name; the other two pass an empty id.
    buttons
        .addButton(
            gui_.strings.get(string_id::play), [this] { app_.pushState<AppStateLevelSelect>(gui_, settings_); }, "")
        .addButton(
            gui_.strings.get(string_id::options), [this] { app_.pushState<AppStateOptions>(gui_, settings_); }, "")
        .addButton(
            gui_.strings.get(string_id::exit), [this] { app_.exit(); }, "MainMenu_Button_Exit");

    // buildFittedScreen may call this several times at different scales; buttons keeps only labels
    // and callbacks, and its const build makes a new column on each call.
    buildFittedScreen(gui_, [&] {
        const auto layout = LayoutBuilder::create(gui_.resources.get<sf::Texture>(asset_id::backgroundTrees))
                                .withLogo(gui_.resources.get<sf::Texture>(asset_id::title))
                                .withContent(buttons.build(ButtonListAlignment::Center));
        setRootContainer(gui_, layout.getRoot());
    });
}
