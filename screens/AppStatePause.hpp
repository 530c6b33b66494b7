#pragma once

#include "framework/AppState.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <string>

struct Gui;
struct Settings;

// The pause menu over a lightened picture of the level: resume, restart,
// back to the level select, options, exit.
class AppStatePause final : public zup::AppState {
public:
    AppStatePause(zup::App& owner, Gui& gui, Settings& settings);

    void input() override;
    void update() override {}
    void draw() override;
    // Builds the screen again on the plain return (the options may have
    // changed the UI scale); passes any other message on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    void buildLayout();

    Gui& gui_;
    Settings& settings_;
    sf::Texture overlay_; // translucent white, as large as the window was
};
