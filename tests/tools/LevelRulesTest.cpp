// Every offered level's written solution leaves a player room: each press may
// come a little early or late, presses all a little off still win at slow,
// capped and fast frame rates, the solution wins at every steady rate a
// player's machine may run, and with uneven frames. Past the first three cards
// of a pack, holding one colour or alternating blindly does not win.
#include "tools/replay/LevelCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

const fs::path levelFolder = fs::path(TARNWICK_SOURCE_DIR) / "assets" / "levels";
const fs::path solutionFolder = fs::path(TARNWICK_SOURCE_DIR) / "tests" / "tools" / "level-solutions";

// Offered levels that do not meet the rules yet, while they are being mended.
// The list only shrinks: a level on it that meets the rules fails the test
// until it is taken off.
const std::set<std::string> notYetMeetingTheRules{};

TEST(LevelRules, OfferedSolutionsAreForgivingAndBlindInputsLose)
{
    const auto offered = replay::offeredLevels(levelFolder);
    std::vector<replay::LevelCase> levels;
    for (const replay::OfferedLevel& level : offered) {
        levels.push_back(replay::loadCase(level.file, solutionFolder));
    }
    for (const std::string& name : notYetMeetingTheRules) {
        EXPECT_TRUE(std::any_of(levels.begin(), levels.end(),
                                [&](const replay::LevelCase& level) { return level.name == name; }))
            << name << " is on the list but not offered";
    }

    replay::CheckOptions options;
    // Enough of a search to tell a window of the 12 steps asked for.
    options.windowCap = 16;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    const auto reports = replay::check(levels, options, threads);

    std::cout << replay::tableHeader() << "\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::cout << replay::tableLine(offered[i].card, levels[i].name, reports[i]) << "\n";
    }

    for (std::size_t i = 0; i < levels.size(); ++i) {
        replay::Rules rules;
        rules.blindMustLose = replay::blindRuleApplies(offered[i].card);
        const auto breaks = replay::ruleBreaks(reports[i], rules);
        std::string text;
        for (const std::string& line : breaks) {
            text += "\n  " + line;
        }
        if (notYetMeetingTheRules.contains(levels[i].name)) {
            EXPECT_FALSE(breaks.empty()) << "card " << offered[i].card << ", " << levels[i].name
                                         << " meets the rules now: take it off the list";
        } else {
            EXPECT_TRUE(breaks.empty()) << "card " << offered[i].card << ", " << levels[i].name << ":" << text;
        }
    }
}

} // namespace
