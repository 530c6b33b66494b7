#include "app/Gui.hpp"

#include "app/AssetLoading.hpp"
#include "app/GuiSize.hpp"
#include "app/Settings.hpp"
#include "framework/Window.hpp"
#include "ui/Font.hpp"
#include "ui/Texture.hpp"
#include "ui/Theme.hpp"

#include <SFML/Graphics/Texture.hpp>

namespace {

// Pixel art: every widget texture made from here on, the widget copies of
// the pictures among them, is drawn unsmoothed.
zup::ResourceManager loadUnsmoothed(const std::filesystem::path& assetsRoot)
{
    ui::Texture::setDefaultSmooth(false);
    return loadResources(assetsRoot);
}

} // namespace

Gui::Gui(zup::Window& window, const std::filesystem::path& assetsRoot, Language language, const Settings& settings)
    : gui(window.getRenderWindow()), resources(loadUnsmoothed(assetsRoot)), strings(language), devices(window),
      input(settings.bindings, devices), cursor(window, input, resources.get<sf::Texture>(asset_id::cursor)),
      jukebox(resources, assetsRoot), window_(window)
{
    input.clearTouchActions();
    setUiScale(settings.video.uiScale);
    gui.setFont(resources.get<ui::Font>(asset_id::guiFont));
    ui::Theme::setDefault(resources.get<std::shared_ptr<ui::Theme>>(asset_id::theme));
    jukebox.music.setVolume(settings.audio.musicVolume);
    // The same focus as the input's: nothing plays while no key would count.
    window.setFrameStart([this] { jukebox.followWindowFocus(input.windowHasFocus()); });
}

Gui::~Gui()
{
    window_.clearFrameStart();
}
