#pragma once

#include "game/Polarity.hpp"
#include "game/SoundEvent.hpp"

#include <box2d/b2_math.h>

#include <vector>

class InputController;
class Level;
struct InputSettings;
struct Magnet;

namespace zup {
struct Time;
}

// The summed pull and push of the magnets on a ball at `ball` (metres) whose
// colour is `polarity`: every magnet closer than its reach adds its full force,
// away from it when the colours match (toward it with sameColorAttracts).
b2Vec2 magnetForce(const b2Vec2& ball, const std::vector<Magnet>& magnets, Polarity polarity, bool sameColorAttracts);

// The rule of play, one frame at a time: waits for the start action, runs the
// attempt's timer, colours the ball from the held actions, applies the magnet
// force and steps the world by the frame's time.
class LevelSimulation {
public:
    LevelSimulation(std::vector<SoundEvent>& soundEvents, Level& level, InputController& input,
                    const InputSettings& settings);

    void update(const zup::Time& time);

private:
    std::vector<SoundEvent>& soundEvents_;
    Level& level_;
    InputController& input_;
    const InputSettings& settings_;
};
