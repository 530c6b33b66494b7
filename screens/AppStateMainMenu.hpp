#pragma once

#include "framework/AppState.hpp"

struct Gui;
struct Settings;

// The first screen and the bottom of the stack: logo, "play", "options" and
// "exit". It rebuilds itself whenever a screen above it returns.
class AppStateMainMenu : public zup::AppState {
public:
    AppStateMainMenu(zup::App& app, Gui& gui, Settings& settings);

    void input() override;
    void update() override {}
    void draw() override;
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    void buildLayout();

    Gui& gui_;
    Settings& settings_;
};
