// Replays a hand-written solution on a level file and tells how it ends.
//
//   level-replay LEVEL.json SOLUTION.txt [--delay-steps N]
//
// Exit code 0 when the level is won, 1 otherwise, 2 on bad arguments or files.
#include "game/tiled/LevelLoading.hpp"
#include "tools/replay/Replay.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--delay-steps")) {
        std::fprintf(stderr, "usage: %s LEVEL.json SOLUTION.txt [--delay-steps N]\n", argv[0]);
        return 2;
    }
    try {
        const tiled::FiniteMapModel map = tiled::loadLevel(argv[1]);
        auto inputs = replay::loadInputs(argv[2]);
        if (!inputs) {
            std::fprintf(stderr, "%s\n", inputs.error().message.c_str());
            return 2;
        }
        const replay::Options options;
        if (argc == 5) {
            int steps = 0;
            const std::string text = argv[4];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), steps);
            if (error != std::errc() || end != text.data() + text.size()) {
                std::fprintf(stderr, "--delay-steps needs a whole number of steps, not '%s'\n", argv[4]);
                return 2;
            }
            // The start stays put: delaying it too would only shift the
            // whole attempt. Inputs moved to before it are held at it.
            *inputs = replay::shifted(std::move(*inputs), steps * static_cast<double>(options.step));
        }
        const replay::Result result = replay::run(map, *inputs, options);
        std::printf("%s time=%.2f step=%llu ball=(%.2f, %.2f)\n", replay::toString(result.outcome),
                    static_cast<double>(result.time), static_cast<unsigned long long>(result.step),
                    static_cast<double>(result.ballX), static_cast<double>(result.ballY));
        return result.outcome == replay::Outcome::Won ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
