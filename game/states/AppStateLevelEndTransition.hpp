#pragma once

#include "framework/AppState.hpp"
#include "game/CircleTransition.hpp"
#include "game/LevelResult.hpp"

#include <string>

struct Gui;
struct Settings;

// Covers the frozen level with a growing circle once an attempt has ended.
// Then a loss restarts the level, and a win shows the level-end screen.
class AppStateLevelEndTransition final : public zup::AppState {
public:
    AppStateLevelEndTransition(zup::App& owner, Gui& gui, Settings& settings, const LevelResult& result);

    void input() override;
    void update() override;
    void draw() override;
    // Consumes no message: whatever comes back is passed on to the attempt.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    Gui& gui_;
    Settings& settings_;
    LevelResult result_;
    CircleTransition transition_;
};
