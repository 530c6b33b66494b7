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
    : zup::AppState(owner), gui(bundle), settings(appSettings)
{
    app.window.getRenderWindow().setFramerateLimit(120);
    buildLayout();
    gui.jukebox.playRandomMenuSong();
}

void AppStateMainMenu::input()
{
    handleMenuInput(app, gui, settings.input, true);
}

void AppStateMainMenu::draw()
{
    drawMenu(gui);
}

void AppStateMainMenu::restoreFocus(const std::string&)
{
    // A screen above may have changed the UI scale: build with the new unit.
    buildLayout();
}

void AppStateMainMenu::buildLayout()
{
    ButtonListBuilder buttons;
    buttons
        .addButton(
            gui.strings.get(string_id::play), [this] { app.pushState<AppStateLevelSelect>(gui, settings); }, "")
        .addButton(
            gui.strings.get(string_id::options), [this] { app.pushState<AppStateOptions>(gui, settings); }, "")
        .addButton(
            gui.strings.get(string_id::exit), [this] { app.exit(); }, "MainMenu_Button_Exit");

    const auto layout = LayoutBuilder::create(gui.resources.get<sf::Texture>(asset_id::backgroundTrees))
                            .withLogo(gui.resources.get<sf::Texture>(asset_id::title))
                            .withContent(buttons.build(ButtonListAlignment::Center));
    gui.gui.removeAllWidgets();
    gui.gui.add(layout.getRoot(), LayoutBuilder::rootName);
}
