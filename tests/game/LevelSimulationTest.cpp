#include "game/LevelSimulation.hpp"

#include "game/Level.hpp"
#include "game/MapData.hpp"
#include "game/ScriptedAttempt.hpp"
#include "game/Tiles.hpp"

#include "support/LevelFixtures.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using level_fixtures::ballAt;
using level_fixtures::Cells;
using level_fixtures::goalLevel;
using level_fixtures::spikeLevel;
using tile::blueMagnet;
using tile::redMagnet;

constexpr float frameSeconds = 1.f / 120.f;
const float ballMass = std::numbers::pi_v<float> * 0.25f * 0.5f;

// A level played through the game's input controller as the replays play it.
struct Attempt : ScriptedAttempt {
    explicit Attempt(const tiled::FiniteMapModel& model, bool sameColorAttracts = false)
        : ScriptedAttempt(MapData(model), sameColorAttracts)
    {
    }
    // A level of 10 x 6 cells with the ball placed in pixels.
    Attempt(const Cells& cells, float ballX, float ballY, bool sameColorAttracts = false)
        : Attempt(cells.model({ballAt(ballX, ballY)}), sameColorAttracts)
    {
    }

    void start()
    {
        pressStart();
        update();
        ASSERT_TRUE(level().started());
    }

    void update() { frame(frameSeconds); }
};

// 10 x 6 cells with magnets (red or blue) at the given cells, nothing else.
Cells magnetsAt(std::initializer_list<std::tuple<std::uint32_t, std::uint32_t, std::int32_t>> magnets)
{
    Cells cells(10, 6);
    for (auto [x, y, id] : magnets) {
        cells.set(x, y, id);
    }
    return cells;
}

TEST(MagnetForce, FullForceWithinReachAlongTheLine)
{
    const std::vector<Magnet> red{{0, 2, Polarity::Red}};
    const std::vector<Magnet> blue{{0, 2, Polarity::Blue}};
    struct ForceCase {
        const char* name;
        b2Vec2 ball;
        const std::vector<Magnet>& magnets;
        Polarity polarity;
        bool sameColorAttracts;
        b2Vec2 expected;
    };
    const std::vector<Magnet> opposite{{0, 2, Polarity::Red}, {6, 2, Polarity::Red}};
    const std::vector<Magnet> diagonal{{0, 0, Polarity::Blue}};
    const ForceCase cases[] = {
        {"red pushed by red", {3, 2}, red, Polarity::Red, false, {2.9f, 0}},
        {"blue pulled by red", {3, 2}, red, Polarity::Blue, false, {-2.9f, 0}},
        {"red pulled by red, swapped", {3, 2}, red, Polarity::Red, true, {-2.9f, 0}},
        {"blue pushed by red, swapped", {3, 2}, red, Polarity::Blue, true, {2.9f, 0}},
        {"red pulled by blue", {3, 2}, blue, Polarity::Red, false, {-2.9f, 0}},
        {"neutral feels nothing", {3, 2}, red, Polarity::None, false, {0, 0}},
        {"exactly at reach", {6, 2}, red, Polarity::Red, false, {0, 0}},
        {"just inside reach", {5.99f, 2}, red, Polarity::Red, false, {2.9f, 0}},
        {"close by", {0, 2.5f}, red, Polarity::Red, false, {0, 2.9f}},
        {"opposite magnets cancel", {3, 2}, opposite, Polarity::Red, false, {0, 0}},
        {"ball on the magnet", {0, 2}, red, Polarity::Red, false, {0, 0}},
        {"diagonal", {3, 4}, diagonal, Polarity::Blue, false, {2.9f * 0.6f, 2.9f * 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const b2Vec2 force = magnetForce(c.ball, c.magnets, c.polarity, c.sameColorAttracts);
        EXPECT_NEAR(force.x, c.expected.x, 1e-6);
        EXPECT_NEAR(force.y, c.expected.y, 1e-6);
    }
    EXPECT_EQ(magnetForce({3, 2}, opposite, Polarity::Red, false), b2Vec2(0, 0));
}

TEST(LevelSimulation, NothingHappensBeforeTheStartAction)
{
    Attempt attempt(magnetsAt({{0, 2, redMagnet}}), 112, 80);
    const auto expectUntouched = [&attempt] {
        EXPECT_EQ(attempt.level().elapsed(), 0.f);
        EXPECT_EQ(attempt.level().polarity(), Polarity::None);
        EXPECT_TRUE(attempt.sounds().empty());
        EXPECT_EQ(attempt.level().ball().GetPosition(), b2Vec2(3.5f, 2.5f));
    };
    attempt.hold(true, true);
    for (int i = 0; i < 30; ++i) {
        attempt.update();
    }
    EXPECT_FALSE(attempt.level().started());
    expectUntouched();

    // The start frame itself does nothing else either.
    attempt.pressStart();
    attempt.update();
    EXPECT_TRUE(attempt.level().started());
    expectUntouched();

    attempt.update();
    EXPECT_EQ(attempt.level().elapsed(), frameSeconds);
    EXPECT_EQ(attempt.level().polarity(), Polarity::Red);
    EXPECT_GT(attempt.level().ball().GetPosition().y, 2.5f);
}

TEST(LevelSimulation, MagnetsPushAndPullTheColouredBall)
{
    struct PlayCase {
        const char* name;
        Cells cells;
        bool red; // colours held
        bool blue;
        bool sameColorAttracts;
        Polarity polarity;
        float force; // along x, newtons
        int buzz;    // index of the sound event, -1 for none
    };
    // The ball's centre is at (3.5, 2.5); a magnet in cell (0, 2) is 3 metres left.
    const PlayCase cases[] = {
        {"red pushed away", magnetsAt({{0, 2, redMagnet}}), true, false, false, Polarity::Red, 2.9f, 0},
        {"blue pulled in", magnetsAt({{0, 2, redMagnet}}), false, true, false, Polarity::Blue, -2.9f, 1},
        {"red pulled, swapped", magnetsAt({{0, 2, redMagnet}}), true, false, true, Polarity::Red, -2.9f, 0},
        {"both held is red", magnetsAt({{0, 2, blueMagnet}}), true, true, false, Polarity::Red, -2.9f, 0},
        {"neutral", magnetsAt({{0, 2, redMagnet}}), false, false, false, Polarity::None, 0.f, -1},
        {"opposite magnets cancel", magnetsAt({{0, 2, redMagnet}, {7, 2, redMagnet}}), true, false, false,
         Polarity::Red, 0.f, -1},
        {"out of reach", magnetsAt({{9, 2, redMagnet}}), true, false, false, Polarity::Red, 0.f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Attempt attempt(c.cells, 112, 80, c.sameColorAttracts);
        attempt.start();
        attempt.hold(c.red, c.blue);
        attempt.update();
        EXPECT_EQ(attempt.level().polarity(), c.polarity);
        // One step of semi-implicit Euler from rest: v = F / m * dt.
        EXPECT_NEAR(attempt.level().ball().GetLinearVelocity().x, c.force / ballMass * frameSeconds, 1e-5);
        EXPECT_NEAR(attempt.level().ball().GetLinearVelocity().y, 9.8f * frameSeconds, 1e-5);
        if (c.buzz < 0) {
            EXPECT_TRUE(attempt.sounds().empty());
        } else {
            ASSERT_EQ(attempt.sounds().size(), 1u);
            EXPECT_EQ(attempt.sounds()[0].index(), static_cast<std::size_t>(c.buzz));
        }
        // One buzz every frame while the force acts.
        if (c.buzz >= 0) {
            attempt.update();
            EXPECT_EQ(attempt.sounds().size(), 2u);
        }
    }
}

// Frames after the start until the attempt ends; the time of the attempt must
// be their sum, and further frames must not add to it.
int playUntilTheEnd(Attempt& attempt)
{
    attempt.start();
    int frames = 0;
    float sum = 0.f;
    while (!attempt.level().contactListener().dead && !attempt.level().contactListener().won && frames < 1200) {
        attempt.update();
        sum += frameSeconds;
        ++frames;
    }
    EXPECT_EQ(attempt.level().elapsed(), sum);
    attempt.update();
    EXPECT_EQ(attempt.level().elapsed(), sum);
    return frames;
}

TEST(LevelSimulation, FallingOntoASpikeKillsAndStopsTheTimer)
{
    Attempt attempt(spikeLevel()); // the ball above a spike on the lower half of cell (1, 5)
    const int frames = playUntilTheEnd(attempt);
    EXPECT_TRUE(attempt.level().contactListener().dead);
    EXPECT_FALSE(attempt.level().contactListener().won);
    // From 1.5 to the spike's top at 5.5, less the radius: 3.5 metres, about 0.85 s.
    EXPECT_GT(frames, 95);
    EXPECT_LT(frames, 110);
}

TEST(LevelSimulation, PushedOntoTheGoalWins)
{
    // A floor in row 5, a red magnet at its left end and the goal at (6, 4).
    Attempt attempt(goalLevel());
    attempt.hold(true, false);
    playUntilTheEnd(attempt);
    EXPECT_TRUE(attempt.level().contactListener().won);
    EXPECT_FALSE(attempt.level().contactListener().dead);
    EXPECT_GT(attempt.level().ball().GetPosition().x, 5.f);
}

TEST(LevelSimulation, SolidContactsRaiseNoFlag)
{
    Cells cells(10, 6);
    cells.row(5, 0, 10, tile::ground).set(5, 4, tile::slopeUp); // a slope beside the ball's landing spot
    Attempt attempt(cells, 80, 48);
    attempt.start();
    for (int i = 0; i < 240; ++i) {
        attempt.update();
    }
    EXPECT_FALSE(attempt.level().contactListener().dead);
    EXPECT_FALSE(attempt.level().contactListener().won);
    EXPECT_NEAR(attempt.level().ball().GetPosition().y, 4.5f, 0.05f); // resting on the floor
}

} // namespace
