// Prints where the ball is while a solution plays, to tune a level's timing.
//
//   level-trace LEVEL.json SOLUTION.txt [INTERVAL [FPS]]
//
// One line every INTERVAL seconds (default 0.25) of the replay: the time, the
// ball's position in metres, and how the replay stands at that moment. FPS
// (default 120) is the steady frame rate the replay runs at.
#include "game/tiled/LevelLoading.hpp"
#include "tools/replay/Replay.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s LEVEL.json SOLUTION.txt [INTERVAL [FPS]]\n", argv[0]);
        return 2;
    }
    const double interval = argc >= 4 ? std::atof(argv[3]) : 0.25;
    if (!(interval > 0.0)) {
        std::fprintf(stderr, "the interval must be a positive number of seconds\n");
        return 2;
    }
    const double fps = argc == 5 ? std::atof(argv[4]) : 120.0;
    if (!(fps >= 1.0 && fps <= 100000.0)) {
        std::fprintf(stderr, "the frame rate must be a number from 1 to 100000\n");
        return 2;
    }
    try {
        const tiled::FiniteMapModel map = tiled::loadLevel(argv[1]);
        const auto inputs = replay::loadInputs(argv[2]);
        if (!inputs) {
            std::fprintf(stderr, "%s\n", inputs.error().message.c_str());
            return 2;
        }
        // Each line replays from the beginning up to its moment: slow for long
        // replays, but it needs nothing from the replay beyond its result.
        replay::Options options;
        options.step = static_cast<float>(1.0 / fps);
        for (double limit = interval; limit < 120.0; limit += interval) {
            options.timeLimit = static_cast<float>(limit);
            const replay::Result result = replay::run(map, *inputs, options);
            std::printf("t=%6.2f ball=(%6.2f, %6.2f) %s\n", limit, static_cast<double>(result.ballX),
                        static_cast<double>(result.ballY), replay::toString(result.outcome));
            if (result.outcome != replay::Outcome::TimedOut) {
                return result.outcome == replay::Outcome::Won ? 0 : 1;
            }
        }
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
