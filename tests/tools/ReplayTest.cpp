#include "tools/replay/Replay.hpp"

#include "support/LevelFixtures.hpp"

#include <gtest/gtest.h>

namespace {

using level_fixtures::goalLevel;
using level_fixtures::spikeLevel;
using replay::InputKind;
using replay::Outcome;
using replay::TimedInput;

std::vector<TimedInput> inputs(const std::string& text)
{
    auto parsed = replay::parseInputs(text);
    EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error().message);
    return parsed ? *parsed : std::vector<TimedInput>{};
}

TEST(ReplayInputs, ReadsHandWrittenLists)
{
    const auto parsed = inputs("t=0.00 start; t=0.50 red;t=1.2 release\n"
                               "# a comment line\n"
                               "  t=2 blue   # after an entry\n"
                               "t=1.2 red;;\n");
    const std::vector<TimedInput> expected{{0.0, InputKind::Start},
                                           {0.5, InputKind::Red},
                                           {1.2, InputKind::Release},
                                           {1.2, InputKind::Red},
                                           {2.0, InputKind::Blue}};
    EXPECT_EQ(parsed, expected);
    EXPECT_EQ(inputs(replay::formatInputs(expected)), expected);
    EXPECT_TRUE(inputs("").empty());
}

TEST(ReplayInputs, NamesTheBrokenEntry)
{
    const std::pair<const char*, const char*> cases[] = {
        {"t=abc red", "the time must be"},   {"t=-1 red", "the time must be"},     {"t= red", "the time must be"},
        {"t=1e999 red", "the time must be"}, {"x=1 red", "expected 't="},          {"t=1", "expected 't="},
        {"t=1 red blue", "expected 't="},    {"t=1 jump", "unknown input 'jump'"},
    };
    for (const auto& [text, error] : cases) {
        const auto parsed = replay::parseInputs(std::string("t=0 start\n") + text);
        ASSERT_FALSE(parsed.has_value()) << text;
        EXPECT_NE(parsed.error().message.find("line 2"), std::string::npos) << parsed.error().message;
        EXPECT_NE(parsed.error().message.find(error), std::string::npos) << parsed.error().message;
    }
}

TEST(Replay, PushingTheRedBallOntoTheGoalWins)
{
    const auto result = replay::run(goalLevel(), inputs("t=0 start; t=0 red"));
    EXPECT_EQ(result.outcome, Outcome::Won);
    // The start step does not count toward the time.
    EXPECT_NEAR(result.time, static_cast<float>(result.step - 1) / 120.f, 1e-4);
    EXPECT_GT(result.ballX, 5.f);

    // The same inputs give the same result, to the bit.
    const auto again = replay::run(goalLevel(), inputs("t=0 start; t=0 red"));
    EXPECT_EQ(again.step, result.step);
    EXPECT_EQ(again.time, result.time);
    EXPECT_EQ(again.ballX, result.ballX);
}

TEST(Replay, InputsTakeEffectAtTheirTime)
{
    // A later start delays everything but not the attempt's time.
    const auto early = replay::run(goalLevel(), inputs("t=0 start; t=0 red"));
    const auto late = replay::run(goalLevel(), inputs("t=0.5 red; t=1 start"));
    EXPECT_EQ(late.outcome, Outcome::Won);
    EXPECT_EQ(late.step, early.step + 120);
    EXPECT_EQ(late.time, early.time);

    // Blue pulls the ball back toward the magnet, away from the goal.
    replay::Options shortRun;
    shortRun.timeLimit = 3.f;
    const auto pulled = replay::run(goalLevel(), inputs("t=0 start; t=0 blue"), shortRun);
    EXPECT_EQ(pulled.outcome, Outcome::TimedOut);
    EXPECT_EQ(pulled.step, 360u);
    EXPECT_LT(pulled.ballX, 2.5f);

    // Letting go early stops the push short of the goal; with the colours
    // swapped red pulls instead.
    EXPECT_EQ(replay::run(goalLevel(), inputs("t=0 start; t=0 red; t=0.05 release"), shortRun).outcome,
              Outcome::TimedOut);
    replay::Options swapped = shortRun;
    swapped.sameColorAttracts = true;
    EXPECT_EQ(replay::run(goalLevel(), inputs("t=0 start; t=0 red"), swapped).outcome, Outcome::TimedOut);
    EXPECT_EQ(replay::run(goalLevel(), inputs("t=0 start; t=0 blue"), swapped).outcome, Outcome::Won);
}

TEST(Replay, FallingOnASpikeIsDeadAndNoStartIsATimeout)
{
    const auto dead = replay::run(spikeLevel(), inputs("t=0 start"));
    EXPECT_EQ(dead.outcome, Outcome::Dead);
    EXPECT_GT(dead.time, 0.7f);
    EXPECT_LT(dead.time, 1.f);

    replay::Options shortRun;
    shortRun.timeLimit = 1.f;
    const auto waiting = replay::run(spikeLevel(), {}, shortRun);
    EXPECT_EQ(waiting.outcome, Outcome::TimedOut);
    EXPECT_EQ(waiting.time, 0.f);
    EXPECT_EQ(waiting.ballY, 1.5f);
    EXPECT_STREQ(replay::toString(dead.outcome), "dead");
}

} // namespace
