#pragma once

#include "game/MapData.hpp"
#include "tools/replay/Replay.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Measures how forgiving a level's written solution is: how far each press may
// move, how it fares when every press is a little off, at other frame rates
// and with uneven frames; and whether blind inputs win the level instead.
namespace replay {

// The step in which press shifts are counted and solutions are replayed.
constexpr double checkStep = 1.0 / 120.0;

// The steady frame rates a solution has to win at: every whole rate from 30
// to 240 (slow machines drawing in software, the 120 limit, fast screens) and
// common rates of machines running unlimited.
std::vector<int> ruleSteadyRates();

// Rates in rising order as "30-33,40,41,60": runs of three or more joined.
std::string rateList(const std::vector<int>& rates);

// The frame rates at which presses are moved at random.
inline const std::vector<int> ruleRandomRates{60, 120, 240};

struct CheckOptions {
    int windowCap = 60;           // steps searched on each side of a press
    int randomRuns = 200;         // runs with every press moved at random, at each of randomRates
    double randomSpread = 0.05;   // seconds, each way
    std::uint64_t randomSeed = 1; // the same seed moves the presses the same way
    std::vector<int> randomRates = ruleRandomRates;
    std::vector<int> steadyRates = ruleSteadyRates();
    int jitterRuns = 20;  // runs with uneven frames, seeds 1 to jitterRuns
    float jitter = 0.03f; // share of the frame time, each way
    bool blind = true;    // also try holding one colour and blind alternating
};

// The shifts of one press, in steps of checkStep, that still win with the
// other presses left where they are: every shift from earliest to latest wins
// (both 0 and the press has no window when the solution itself loses).
struct PressWindow {
    std::size_t input = 0; // index into the solution's inputs
    int earliest = 0;
    int latest = 0;
    bool wins = false;        // whether the unshifted solution wins
    bool cappedEarly = false; // the search stopped at its limit, not at a loss
    bool cappedLate = false;

    int steps() const { return wins ? latest - earliest + 1 : 0; }
    double seconds() const { return steps() * checkStep; }
};

// Blind inputs a level should not be won by, in the order reported.
inline constexpr std::array<const char*, 6> blindNames{"hold red",
                                                       "hold blue",
                                                       "alternate 0.5 s red first",
                                                       "alternate 0.5 s blue first",
                                                       "alternate 1 s red first",
                                                       "alternate 1 s blue first"};

// The inputs of blind strategy `index` (see blindNames) until `until` seconds.
std::vector<TimedInput> blindInputs(std::size_t index, double until);

// The runs with presses moved at random at one frame rate.
struct RandomRuns {
    int rate = 0; // frames a second
    int wins = 0;
    int runs = 0;

    double share() const { return runs == 0 ? 0.0 : static_cast<double>(wins) / runs; }
};

struct LevelReport {
    Result solution; // the written solution at checkStep
    std::vector<PressWindow> windows;
    std::vector<RandomRuns> random; // one per rate of CheckOptions::randomRates
    std::vector<int> steadyRates;   // the steady rates played
    std::vector<int> steadyLosses;  // those of them at which the solution does not win
    int jitterWins = 0;
    int jitterRuns = 0;
    std::array<bool, blindNames.size()> blindWins{};
    bool blindChecked = false;

    // The press with the smallest window, or null for a solution without presses.
    const PressWindow* smallestWindow() const;
};

// The bar every offered level's solution has to clear.
struct Rules {
    int minWindowSteps = 12;     // 0.1 s at checkStep
    double minRandomShare = 0.8; // of the runs with presses moved at random, at each rate
    int minJitterWins = 18;      // of 20 runs with uneven frames
    bool blindMustLose = true;   // not for the first three cards of a pack
};

// What the report falls short of, one short sentence each; empty when none.
// Every steady rate and random rate the report holds counts.
std::vector<std::string> ruleBreaks(const LevelReport& report, const Rules& rules = {});

// A level with its written solution.
struct LevelCase {
    std::string name; // file name, for messages
    MapData map;
    std::vector<TimedInput> inputs;
};

// How many seconds the runs of a check replay before they count as lost: the
// written solution's time twice and 5 s more (60 s when it does not win), so
// that a slower win still counts but a ball stuck for good costs little.
float checkLimit(const std::vector<TimedInput>& inputs, const Result& solution);

// Checks the levels on `threads` threads (at least one); one report per level,
// in their order.
std::vector<LevelReport> check(const std::vector<LevelCase>& levels, const CheckOptions& options, unsigned threads);

// A solution that wins a level other than its own.
struct CrossWin {
    std::size_t solution = 0; // index into the levels
    std::size_t level = 0;
    Result result;
};

// The share of cells that are the same in two levels, counting only cells
// that are not empty in one or the other, over the part both maps cover
// (from the top-left corner). 1 for two copies of one level.
double layoutLikeness(const MapData& a, const MapData& b);

// Plays every level's solution on every other level.
std::vector<CrossWin> crossWins(const std::vector<LevelCase>& levels, unsigned threads);

// A level that the level select offers: card (1 to 45) and file.
struct OfferedLevel {
    int card = 0;
    std::filesystem::path file;
};

// The offered levels of a folder in card order. Throws when a card's
// position has no level file.
std::vector<OfferedLevel> offeredLevels(const std::filesystem::path& folder);

// The card that offers the level file, from the position in its name
// ("NN-slug.json"), or 0 for none.
int cardOfFile(const std::filesystem::path& file);

// Whether the blind inputs rule applies to a card: not to the first three
// cards of a pack, which may be won by simply holding a colour.
bool blindRuleApplies(int card);

// Loads a level and the solution of the same name from `solutions`. Throws
// with a one-line message naming the file on failure.
LevelCase loadCase(const std::filesystem::path& level, const std::filesystem::path& solutions);

// One line per level: card, file, presses, smallest window, random shares,
// jittered wins, the blind inputs that win and the steady rates that lose.
std::string tableHeader();
std::string tableLine(int card, const std::string& name, const LevelReport& report);

} // namespace replay
