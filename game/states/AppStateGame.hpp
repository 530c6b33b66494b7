#pragma once

#include "framework/AppState.hpp"
#include "game/GameScene.hpp"
#include "game/Level.hpp"
#include "game/LevelConfig.hpp"
#include "game/LevelSimulation.hpp"
#include "game/SoundEvent.hpp"
#include "game/SoundPlayer.hpp"
#include "game/TouchControls.hpp"

#include <string>
#include <vector>

struct Gui;
struct MapData;
struct Settings;

// One attempt at one level, from the moment it is shown until it ends. A new
// attempt is always a new state: the level's wrapper pushes one per attempt.
class AppStateGame final : public zup::AppState {
public:
    // Throws when the level or a resource it needs is missing. May push the
    // level's hint card, which then lies above this attempt.
    AppStateGame(zup::App& owner, Gui& gui, Settings& settings, const LevelConfig& config);

    // Back, or a lost focus while the attempt runs, pushes the pause screen.
    void input() override;
    // Steps the world and pushes the end transition on a spike or the goal;
    // does nothing while paused, also in the frame whose input paused.
    void update() override;
    void draw() override;
    // The empty message (back from the pause screen or the hint card) resumes
    // the attempt; any other is passed on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    AppStateGame(zup::App& owner, Gui& gui, Settings& settings, const LevelConfig& config, const MapData& map);

    Gui& gui_;
    Settings& settings_;
    LevelConfig config_;
    TouchControls touchControls_;
    Level level_;
    std::vector<SoundEvent> events_;
    LevelSimulation simulation_;
    GameScene scene_;
    SoundPlayer sounds_;
    bool paused_ = false;
};
