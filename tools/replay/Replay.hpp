#pragma once

#include "framework/Error.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tiled {
struct FiniteMapModel;
}
struct MapData;

// Plays a level from a list of timed inputs at a fixed time step, without a
// window, through a ScriptedAttempt: the same input controller and simulation
// as the game.
namespace replay {

enum class InputKind {
    Start,   // the start action, pressed for one step
    Red,     // hold red (and let go of blue)
    Blue,    // hold blue (and let go of red)
    Release, // let go of both colours
};

struct TimedInput {
    double time = 0.0; // seconds since the replay began; the input takes effect in the first step at or after it
    InputKind kind = InputKind::Start;

    bool operator==(const TimedInput&) const = default;
};

// Reads inputs written by hand: entries separated by ';' or line breaks, each
// "t=<seconds> <start|red|blue|release>", with '#' starting a comment to the
// end of the line. Example: "t=0 start; t=0.5 red; t=1.2 release". Entries may
// come in any order; they are sorted by time (equal times keep their order).
zup::Expected<std::vector<TimedInput>> parseInputs(const std::string& text);

// Reads and parses a solution file; the error names the file.
zup::Expected<std::vector<TimedInput>> loadInputs(const std::filesystem::path& path);

// The inputs in the form parseInputs reads.
std::string formatInputs(const std::vector<TimedInput>& inputs);

struct Options {
    float step = 1.f / 120.f; // seconds per simulated frame; with jitter, their mean
    float jitter = 0.f;       // each frame lasts step * (1 + u), u uniform in [-jitter, jitter]
    std::uint64_t seed = 0;   // picks the jittered frame times; the same seed gives the same frames
    float timeLimit = 300.f;  // seconds of replay before giving up
    bool sameColorAttracts = false;
};

// How long frame `index` (0-based) of a replay with these options lasts.
float frameTime(const Options& options, std::uint64_t index);

enum class Outcome {
    Won,
    Dead, // also when the spike and the goal are touched in the same step, as in the game
    TimedOut,
};

struct Result {
    Outcome outcome = Outcome::TimedOut;
    float time = 0.f;       // the attempt's timer, as the game would record it
    std::uint64_t step = 0; // the number of steps run, the last one included
    float ballX = 0.f;      // where the ball ended, metres
    float ballY = 0.f;
};

// Builds a fresh attempt of the level and replays the inputs until the ball
// dies, wins or the time limit passes. Throws what building the level throws.
Result run(const tiled::FiniteMapModel& map, const std::vector<TimedInput>& inputs, const Options& options = {});
// The same from the level's description, which many runs may share.
Result run(const MapData& map, const std::vector<TimedInput>& inputs, const Options& options = {});

// The inputs with every one but the start moved by `seconds`, never to before
// the first start (a press before it would only be held when it comes), and
// sorted by their new times.
std::vector<TimedInput> shifted(std::vector<TimedInput> inputs, double seconds);

const char* toString(Outcome outcome);

} // namespace replay
