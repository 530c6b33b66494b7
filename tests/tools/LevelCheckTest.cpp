#include "tools/replay/LevelCheck.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/LevelConfig.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "game/tiled/LevelLoading.hpp"

#include "support/LevelFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using level_fixtures::floorWithRedMagnet;
using level_fixtures::restingBall;
using replay::Outcome;

std::vector<replay::TimedInput> inputs(const std::string& text)
{
    auto parsed = replay::parseInputs(text);
    EXPECT_TRUE(parsed.has_value());
    return parsed ? *parsed : std::vector<replay::TimedInput>{};
}

// 20 x 6 cells: a floor in row 5 with a red magnet at its left end and the
// goal at (8, 4); the ball rests on the floor at (2.5, 4.5). Red pushes it
// toward the goal, blue pulls it back.
replay::LevelCase pushLevel(const std::string& solution)
{
    return {"push", MapData(floorWithRedMagnet(20).set(8, 4, tile::goal).model({restingBall()})), inputs(solution)};
}

// The window of each press is contiguous and as wide as the runs say: every
// shift inside wins, the first shift outside loses unless the search was capped.
TEST(LevelCheck, PressWindowsAreTheShiftsThatStillWin)
{
    // A push of about 0.12 s or more reaches the goal: red may come later and
    // the release earlier only so far, while red may come any time earlier
    // and the release any time later.
    const auto level = pushLevel("t=0 start; t=0 red; t=0.3 release");
    const replay::CheckOptions options{.windowCap = 30, .randomRuns = 20, .jitterRuns = 4};
    const auto report = replay::check({level}, options, 3).front();
    ASSERT_EQ(report.solution.outcome, Outcome::Won);
    ASSERT_EQ(report.windows.size(), 2u);
    EXPECT_TRUE(report.windows[0].cappedEarly);
    EXPECT_FALSE(report.windows[0].cappedLate);
    EXPECT_FALSE(report.windows[1].cappedEarly);
    EXPECT_TRUE(report.windows[1].cappedLate);

    replay::Options runOptions;
    runOptions.timeLimit = replay::checkLimit(level.inputs, report.solution);
    for (const replay::PressWindow& window : report.windows) {
        SCOPED_TRACE(window.input);
        EXPECT_LE(window.earliest, 0);
        EXPECT_GE(window.latest, 0);
        const auto outcomeAt = [&](int steps) {
            auto moved = level.inputs;
            moved[window.input].time = std::max(0.0, moved[window.input].time + steps / 120.0);
            std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
            return replay::run(level.map, moved, runOptions).outcome;
        };
        for (int steps = window.earliest; steps <= window.latest; ++steps) {
            EXPECT_EQ(outcomeAt(steps), Outcome::Won) << steps;
        }
        if (!window.cappedEarly) {
            EXPECT_NE(outcomeAt(window.earliest - 1), Outcome::Won);
        }
        if (!window.cappedLate) {
            EXPECT_NE(outcomeAt(window.latest + 1), Outcome::Won);
        }
        EXPECT_DOUBLE_EQ(window.seconds(), (window.latest - window.earliest + 1) / 120.0);
    }
    ASSERT_EQ(report.random.size(), 3u);
    for (const replay::RandomRuns& random : report.random) {
        EXPECT_EQ(random.runs, 20);
    }
    EXPECT_EQ(report.jitterRuns, 4);
}

TEST(LevelCheck, APressAtTheStartMayComeAnyTimeBefore)
{
    const auto report = replay::check({pushLevel("t=0 start; t=0 red")}, {}, 2).front();
    ASSERT_EQ(report.windows.size(), 1u);
    EXPECT_EQ(report.windows[0].earliest, -60);
    EXPECT_TRUE(report.windows[0].cappedEarly);
    ASSERT_EQ(report.random.size(), 3u);
    for (const replay::RandomRuns& random : report.random) {
        EXPECT_EQ(random.wins, 200) << random.rate;
    }
    EXPECT_EQ(report.jitterWins, 20);
    EXPECT_EQ(report.steadyRates, replay::ruleSteadyRates());
    EXPECT_TRUE(report.steadyLosses.empty());
    // Holding red wins, and so does alternating from red, which pushes long
    // enough at once; holding blue pulls the ball to the magnet.
    const std::array<bool, 6> blind{true, false, true, false, true, false};
    EXPECT_EQ(report.blindWins, blind);

    replay::Rules rules;
    const std::vector<std::string> breaks{"won by hold red", "won by alternate 0.5 s red first",
                                          "won by alternate 1 s red first"};
    EXPECT_EQ(replay::ruleBreaks(report, rules), breaks);
    rules.blindMustLose = false;
    EXPECT_TRUE(replay::ruleBreaks(report, rules).empty());
}

TEST(LevelCheck, ALosingSolutionBreaksEveryRule)
{
    const replay::CheckOptions options{
        .randomRuns = 10, .randomRates = {60, 240}, .steadyRates = {50, 60, 61, 62, 120}, .jitterRuns = 2};
    const auto report = replay::check({pushLevel("t=0 start; t=0 blue")}, options, 2).front();
    EXPECT_NE(report.solution.outcome, Outcome::Won);
    EXPECT_EQ(report.windows.size(), 1u);
    EXPECT_EQ(report.windows[0].steps(), 0);
    const auto breaks = replay::ruleBreaks(report);
    const std::vector<std::string> expected{
        "the solution does not win (timed out)",
        "press 1 has a window of 0 steps (0.000 s)",
        "0 of 10 runs win with presses moved at random at 60 frames a second",
        "0 of 10 runs win with presses moved at random at 240 frames a second",
        "loses at steady 50,60-62,120 frames a second",
        "0 of 2 runs win with uneven frames",
        "won by hold red",
        "won by alternate 0.5 s red first",
        "won by alternate 1 s red first",
    };
    EXPECT_EQ(breaks, expected);
}

// Blue that comes just as the pushed ball leaves the magnet's reach lets it
// go at some steady rates and pulls it back at others: the check names
// exactly the rates at which a run of its own loses.
TEST(LevelCheck, SteadyLossesAreTheRatesThatLose)
{
    const auto level = pushLevel("t=0 start; t=0 red; t=0.95 blue");
    const replay::CheckOptions options{.windowCap = 0, .randomRuns = 0, .jitterRuns = 0, .blind = false};
    const auto report = replay::check({level}, options, 4).front();
    EXPECT_EQ(report.steadyRates, replay::ruleSteadyRates());

    std::vector<int> lost;
    for (int rate : report.steadyRates) {
        replay::Options steady;
        steady.step = 1.f / static_cast<float>(rate);
        steady.timeLimit = replay::checkLimit(level.inputs, report.solution);
        if (replay::run(level.map, level.inputs, steady).outcome != Outcome::Won) {
            lost.push_back(rate);
        }
    }
    EXPECT_FALSE(lost.empty());
    EXPECT_LT(lost.size(), report.steadyRates.size());
    EXPECT_EQ(report.steadyLosses, lost);

    EXPECT_EQ(replay::rateList(replay::ruleSteadyRates()), "30-240,288,300,360,480,500,600,1000");
    EXPECT_EQ(replay::rateList({30, 31, 40, 41, 42, 50}), "30,31,40-42,50");
}

TEST(LevelCheck, BlindInputsAlternateFromEitherColour)
{
    EXPECT_EQ(replay::blindInputs(1, 10), inputs("t=0 start; t=0 blue"));
    EXPECT_EQ(replay::blindInputs(3, 1.2), inputs("t=0 start; t=0 blue; t=0.5 red; t=1 blue"));
    EXPECT_EQ(replay::blindInputs(4, 2.5), inputs("t=0 start; t=0 red; t=1 blue; t=2 red"));
}

// The card that level-check names for a level file (and so whether the blind
// rule holds for it) is the card whose level the level select opens from that
// file, and the file's tileset is the look the game draws that card with: the
// builder reads the catalogue on its own, so a card number the tool gets wrong,
// or a catalogue changed without building the levels again, shows here.
TEST(LevelCheck, CardsFollowTheLevelSelect)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(TARNWICK_SOURCE_DIR) / "assets" / "levels";
    // The level select sorts the level ids, the file names, and builds each card's level from them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::map<std::string, LevelConfig> opened;
    for (std::size_t card = 0; card < cardCount; ++card) {
        const LevelConfig config = makeLevelConfig(names, card);
        EXPECT_TRUE(opened.emplace(config.levelId, config).second) << config.levelId << " on two cards";
    }
    for (const std::string& name : names) {
        const auto found = opened.find(name);
        const int card = found != opened.end() ? static_cast<int>(found->second.levelIndex) + 1 : 0;
        EXPECT_EQ(replay::cardOfFile(folder / name), card) << name;
        const std::string_view tileset = found != opened.end() ? found->second.tileset : unofferedLook.tileset;
        const tiled::FiniteMapModel map = tiled::loadLevel(folder / name);
        ASSERT_EQ(map.tilesets.size(), 1u) << name;
        EXPECT_EQ(fs::path(map.tilesets[0].source).stem(), fs::path(tileset).stem()) << name << " of card " << card;
    }
    // A name that states no position belongs to no card.
    for (const char* name : {"red-held-wins.json", "1-x.json"}) {
        EXPECT_EQ(replay::cardOfFile(name), 0) << name;
    }

    // The first three cards of every pack are spared the blind rule.
    for (const LevelPack& pack : levelPacks) {
        const int first = static_cast<int>(pack.firstCard) + 1;
        for (int card : {first, first + 1, first + 2}) {
            EXPECT_FALSE(replay::blindRuleApplies(card)) << card;
        }
        for (int card : {first + 3, first + static_cast<int>(packSize) - 1}) {
            EXPECT_TRUE(replay::blindRuleApplies(card)) << card;
        }
    }
}

TEST(LevelCheck, CrossWinsNameTheSolutionAndTheLevel)
{
    const std::vector<replay::LevelCase> levels{pushLevel("t=0 start; t=0 red"), pushLevel("t=0 start; t=0.5 red"),
                                                pushLevel("t=0 start; t=0 blue")};
    const auto wins = replay::crossWins(levels, 2);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const auto& win : wins) {
        pairs.emplace_back(win.solution, win.level);
        EXPECT_EQ(win.result.outcome, Outcome::Won);
    }
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 1}, {0, 2}, {1, 0}, {1, 2}};
    EXPECT_EQ(pairs, expected);

    // Likeness counts the cells either level fills.
    EXPECT_DOUBLE_EQ(replay::layoutLikeness(levels[0].map, levels[1].map), 1.0);
    // A blue magnet for the red one and no goal: of the 21 cells either level
    // fills, 19 are alike.
    const MapData other(floorWithRedMagnet(20).set(0, 5, tile::blueMagnet).model({restingBall()}));
    EXPECT_DOUBLE_EQ(replay::layoutLikeness(levels[0].map, other), 19.0 / 21.0);
}

} // namespace
