#pragma once

#include "app/InputController.hpp"
#include "app/Jukebox.hpp"
#include "app/StringProvider.hpp"
#include "app/VirtualCursor.hpp"
#include "framework/ResourceManager.hpp"
#include "ui/Gui.hpp"

#include <filesystem>

namespace zup {
class Window;
}

struct Settings;

// The services every screen receives: the widget root, every loaded asset,
// the UI texts, the input devices and their controller, the drawn cursor and
// the music.
// Building it loads all assets and sets the process-wide GUI defaults. While
// it lives, the music follows the window's focus at the start of every frame,
// whichever screen is on top: no screen passes focus changes on. It is the
// window's one frame start step, so one Gui at a time per window.
struct Gui {
    Gui(zup::Window& window, const std::filesystem::path& assetsRoot, Language language, const Settings& settings);
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;
    ~Gui();

    ui::Gui gui;
    zup::ResourceManager resources;
    StringProvider strings;
    SfmlInputDevices devices; // of the display, read by `input` only while the window has the focus
    InputController input;
    VirtualCursor cursor;
    Jukebox jukebox;

private:
    zup::Window& window_;
};
