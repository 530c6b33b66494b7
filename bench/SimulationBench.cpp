// How much the rule of play adds to the physics: one LevelSimulation::update
// (input, magnet forces, force, step) against one bare b2World::Step of the
// same world. Prints both and their ratio.

#include "game/Level.hpp"
#include "game/MapData.hpp"
#include "game/PhysicsConstants.hpp"
#include "game/ScriptedAttempt.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/FiniteMapModel.hpp"

#include "support/LevelFixtures.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr float frameSeconds = 1.f / 120.f;

// A screen-sized level (40 x 23 cells) in the manner of the real ones: walls
// all around, floors and platforms of merged runs, slopes, spikes, a goal and
// a dozen magnets, with the ball rolling in a valley between two of them. Not
// one of the tests' small fixtures: the cost of a step is measured on a world
// of as many bodies and contacts as a real level has.
tiled::FiniteMapModel realisticLevel()
{
    constexpr std::uint32_t width = 40;
    constexpr std::uint32_t height = 23;
    level_fixtures::Cells cells(width, height, tile::none);
    cells.row(0, 0, width, tile::ground).row(height - 1, 0, width, tile::ground);
    for (std::uint32_t y = 0; y < height; ++y) {
        cells.set(0, y, tile::fill).set(width - 1, y, tile::fill);
    }
    cells.row(8, 4, 16, tile::wall).row(12, 22, 36, tile::groundLeftEdge).row(16, 10, 20, tile::groundRightEdge);
    cells.set(3, 21, tile::slopeUp).set(12, 21, tile::slopeDown).set(16, 7, tile::slopeDown).set(21, 11, tile::slopeUp);
    cells.set(26, 21, tile::slopeWideUp).set(30, 21, tile::slopeWideDown).set(20, 1, tile::ceilingWideRight);
    cells.row(21, 14, 20, tile::spikesUp).set(35, 11, tile::goal);
    const std::pair<std::uint32_t, std::uint32_t> reds[] = {{2, 21}, {12, 8}, {30, 12}, {38, 5}, {20, 22}, {6, 0}};
    const std::pair<std::uint32_t, std::uint32_t> blues[] = {{10, 22}, {5, 8}, {25, 12}, {0, 15}, {33, 0}, {15, 16}};
    for (auto [x, y] : reds) {
        cells.set(x, y, tile::redMagnet);
    }
    for (auto [x, y] : blues) {
        cells.set(x, y, tile::blueMagnet);
    }
    return cells.model({level_fixtures::ballAt(7.5f * 32.f, 20.5f * 32.f)});
}

// One attempt, started, with red held.
struct Attempt : ScriptedAttempt {
    Attempt() : ScriptedAttempt(MapData(realisticLevel()))
    {
        pressStart();
        frame(frameSeconds);
        hold(true, false);
        // Let the ball find its steady motion before measuring.
        for (int i = 0; i < 240; ++i) {
            frame(frameSeconds);
            clearSounds();
        }
    }
};

void simulationUpdate(benchmark::State& state)
{
    Attempt attempt;
    for (auto _ : state) {
        attempt.frame(frameSeconds);
        attempt.clearSounds(); // the game empties the queue every frame
    }
    state.counters["bodies"] = attempt.level().world().GetBodyCount();
}

void bareWorldStep(benchmark::State& state)
{
    Attempt attempt;
    // The simulation wakes the ball every frame; here it may not sleep either,
    // so both measure the same awake world.
    Level& level = attempt.level();
    level.ball().SetSleepingAllowed(false);
    for (auto _ : state) {
        level.world().Step(frameSeconds, physics::velocityIterations, physics::positionIterations);
    }
    state.counters["bodies"] = level.world().GetBodyCount();
}

// Keeps the best CPU time per iteration of each benchmark for the ratio at the
// end. CPU time, not wall time: on a shared machine the wall time of a run
// swings with the load, while the CPU time of this single thread does not.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const double cpu = run.GetAdjustedCPUTime();
                const std::string name = run.run_name.function_name;
                const auto known = perIteration.find(name);
                if (known == perIteration.end() || cpu < known->second) {
                    perIteration[name] = cpu;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> perIteration;
};

} // namespace

BENCHMARK(simulationUpdate)->Repetitions(5);
BENCHMARK(bareWorldStep)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto update = reporter.perIteration.find("simulationUpdate");
    const auto step = reporter.perIteration.find("bareWorldStep");
    if (update != reporter.perIteration.end() && step != reporter.perIteration.end() && step->second > 0) {
        std::printf("CPU time, best of 5: update %.0f ns, bare step %.0f ns, ratio %.3f (aim: below 1.2)\n",
                    update->second, step->second, update->second / step->second);
    }
    return 0;
}
