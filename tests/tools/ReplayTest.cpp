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

TEST(Replay, FramesOfOtherRatesAndUnevenFrames)
{
    const auto steady = replay::run(goalLevel(), inputs("t=0 start; t=0 red"));

    // At 60 frames a second the late start comes 60 frames later, and the
    // attempt takes about as long.
    replay::Options sixty;
    sixty.step = 1.f / 60.f;
    const auto early60 = replay::run(goalLevel(), inputs("t=0 start; t=0 red"), sixty);
    const auto late60 = replay::run(goalLevel(), inputs("t=0.5 red; t=1 start"), sixty);
    EXPECT_EQ(early60.outcome, Outcome::Won);
    EXPECT_EQ(late60.step, early60.step + 60);
    EXPECT_NEAR(early60.time, steady.time, 0.05f);

    // Uneven frames last 1/120 s give or take 3 %, the same for the same seed.
    replay::Options uneven;
    uneven.jitter = 0.03f;
    uneven.seed = 7;
    double sum = 0.0;
    bool varies = false;
    for (std::uint64_t i = 0; i < 1000; ++i) {
        const float length = replay::frameTime(uneven, i);
        EXPECT_GE(length, 0.97f / 120.f);
        EXPECT_LE(length, 1.03f / 120.f);
        EXPECT_EQ(length, replay::frameTime(uneven, i));
        varies = varies || length != replay::frameTime(uneven, 0);
        sum += static_cast<double>(length);
    }
    EXPECT_TRUE(varies);
    EXPECT_NEAR(sum / 1000.0, 1.0 / 120.0, 0.001 / 120.0);
    replay::Options otherSeed = uneven;
    otherSeed.seed = 8;
    EXPECT_NE(replay::frameTime(uneven, 0), replay::frameTime(otherSeed, 0));

    const auto jittered = replay::run(goalLevel(), inputs("t=0 start; t=0 red"), uneven);
    EXPECT_EQ(jittered.outcome, Outcome::Won);
    EXPECT_NE(jittered.time, steady.time);
    EXPECT_NEAR(jittered.time, steady.time, 0.05f);
    EXPECT_EQ(replay::run(goalLevel(), inputs("t=0 start; t=0 red"), uneven).time, jittered.time);

    // A start at t=1 takes effect in the first uneven frame that begins at or
    // after it.
    const auto lateJittered = replay::run(goalLevel(), inputs("t=0 red; t=1 start"), uneven);
    double begins = 0.0;
    std::uint64_t startFrame = 0;
    while (begins < 1.0 - 1e-9) {
        begins += static_cast<double>(replay::frameTime(uneven, startFrame++));
    }
    EXPECT_EQ(lateJittered.outcome, Outcome::Won);
    EXPECT_GT(lateJittered.step, startFrame);
    EXPECT_LE(lateJittered.step, startFrame + jittered.step + 5);

    // Uneven frames stop at the time limit like steady ones.
    replay::Options shortRun = uneven;
    shortRun.timeLimit = 1.f;
    const auto waiting = replay::run(goalLevel(), {}, shortRun);
    EXPECT_EQ(waiting.outcome, Outcome::TimedOut);
    EXPECT_NEAR(static_cast<double>(waiting.step), 120.0, 4.0);
}

TEST(Replay, ShiftedInputsStayAtOrAfterTheStart)
{
    const auto solution = inputs("t=0.5 start; t=0.6 red; t=1 release; t=2 blue");
    EXPECT_EQ(replay::shifted(solution, 0.25), inputs("t=0.5 start; t=0.85 red; t=1.25 release; t=2.25 blue"));
    // Moved to before the start, inputs are held at it, in their order.
    EXPECT_EQ(replay::shifted(solution, -0.7), inputs("t=0.5 start; t=0.5 red; t=0.5 release; t=1.3 blue"));
    // Without a start, nothing goes below zero.
    EXPECT_EQ(replay::shifted(inputs("t=0.1 red"), -1.0), inputs("t=0 red"));

    // A solution played early still plays every input: the push starts
    // with the attempt and wins.
    const auto early = replay::run(goalLevel(), replay::shifted(inputs("t=0 start; t=0.2 red"), -60.0 / 120.0));
    EXPECT_EQ(early.outcome, Outcome::Won);
}

} // namespace
