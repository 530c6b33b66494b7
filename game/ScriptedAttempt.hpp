#pragma once

#include "app/InputController.hpp"
#include "app/InputDevices.hpp"
#include "app/Settings.hpp"
#include "framework/Time.hpp"
#include "game/Level.hpp"
#include "game/LevelSimulation.hpp"
#include "game/SoundEvent.hpp"

#include <vector>

struct MapData;

// One attempt of a level played by code instead of a keyboard, without a
// window: the game's own input controller (with fixed bindings), level and
// simulation. Replays, tests and benchmarks play levels through it.
class ScriptedAttempt {
public:
    explicit ScriptedAttempt(const MapData& map, bool sameColorAttracts = false);
    // The simulation and the input controller keep references to the members.
    ScriptedAttempt(const ScriptedAttempt&) = delete;
    ScriptedAttempt& operator=(const ScriptedAttempt&) = delete;

    // Presses the start action for the next frame only.
    void pressStart();
    // Holds exactly these colours (both at once is possible here).
    void hold(bool red, bool blue);
    // Runs one frame of the given length. Sound requests pile up until the
    // caller clears them, as the game does every frame.
    void frame(float seconds);

    // The ball has touched a spike or the goal.
    bool over() const { return level_.contactListener().dead || level_.contactListener().won; }

    Level& level() { return level_; }
    const Level& level() const { return level_; }
    const std::vector<SoundEvent>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }

private:
    ScriptedKeys devices_;
    BindingSettings bindings_;
    InputController input_;
    InputSettings settings_;
    Level level_;
    std::vector<SoundEvent> sounds_;
    LevelSimulation simulation_;
    zup::Time time_;
    bool startHeld_ = false;
};
