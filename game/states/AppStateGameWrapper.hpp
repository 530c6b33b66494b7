#pragma once

#include "framework/AppState.hpp"
#include "game/LevelConfig.hpp"

#include <string>

struct Gui;
struct Settings;

// Stands for the level on the stack, between the level select and the
// attempts: whenever it is on top it starts a fresh attempt, so restarting is
// just popping the attempt with RestartLevel. Only the first attempt may show
// the hint card.
class AppStateGameWrapper final : public zup::AppState {
public:
    AppStateGameWrapper(zup::App& owner, Gui& gui, Settings& settings, const LevelConfig& config);

    // Pushes the next attempt.
    void input() override;
    void update() override {}
    void draw() override {}
    // Consumes RestartLevel; anything else ends the level and is passed on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    Gui& gui_;
    Settings& settings_;
    LevelConfig config_;
};
