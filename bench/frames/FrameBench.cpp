// The CPU cost of a frame of each screen of the game, against its floor: a
// minimal SFML program that draws as many sprites and pixels. Also counts the
// heap allocations of the project's own code in a steady-state frame.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_frames [ASSETS_DIR]
//
// The game is started as its entry starts it (default settings: fullscreen at
// the desktop size), without the frame-rate limit, so frames run back to back.
#include "bench/support/AllocationCount.hpp"
#include "bench/support/FrameMeasure.hpp"

#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "framework/App.hpp"
#include "framework/HeapReuse.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Window.hpp"
#include "game/LevelConfig.hpp"
#include "game/states/AppStateGame.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "screens/AppStateLevelSelect.hpp"
#include "screens/AppStateMainMenu.hpp"
#include "screens/AppStateOptions.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempDir.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The large level is never a file: main builds it from the first level with enlarged and inserts
// it into the Gui's resources under this key, so the game state loads it by name like any other
// level.
const char* const firstLevel = "01-opposites-attract.json";
const char* const largeLevel = "synthetic-400x200.json";

// One frame of the game.
void frame(zup::App& app)
{
    app.runFrame();
}

// What one frame draws, counted by the driver.
bench::DrawCount countDrawn(zup::App& app)
{
    bench::DrawCounter counter;
    bench::DrawCount count{};
    counter.begin();
    // The counter starts before the frame and is read in the callback handed to runFrame, so count
    // covers only what this one frame drew.
    app.runFrame([&] { count = counter.end(); });
    return count;
}

// Level 01's tiles repeated over 400 x 200 cells, the ball where it was.
tiled::FiniteMapModel enlarged(const tiled::FiniteMapModel& level)
{
    // The copy keeps every other field and each non-tile layer as it is, so the ball object stays
    // at its original position; only the tile layers grow.
    tiled::FiniteMapModel large = level;
    large.width = 400;
    large.height = 200;
    for (tiled::Layer& layer : large.layers) {
        if (auto* tiles = std::get_if<tiled::TileLayer>(&layer)) {
            std::vector<std::int32_t> data(400 * 200);
            for (std::size_t y = 0; y < 200; ++y) {
                for (std::size_t x = 0; x < 400; ++x) {
                    // Each cell wraps round the source layer: with a 40 x 23 source, cell (85, 50)
                    // takes source cell (85 % 40, 50 % 23) = (5, 4), index 4 * 40 + 5 = 165.
                    data[y * 400 + x] = tiles->data[(y % tiles->height) * tiles->width + x % tiles->width];
                }
            }
            tiles->data = std::move(data);
            tiles->width = 400;
            tiles->height = 200;
        }
    }
    return large;
}

LevelConfig levelConfig(const std::string& id)
{
    // Both game screens share this config apart from the map id, so their costs differ only by the
    // map.
    return LevelConfig{0, id, "grass_tileset.png", "base", "background-forest.png", false};
}

struct Result {
    const char* name;
    bench::FrameCost cost;
    bench::FrameCost floor;
    bench::DrawCount drawn;
    std::size_t floorSprites = 0;
    bench::AllocationCount allocations;
};

Result measure(const char* name, zup::App& app)
{
    // Fields in declaration order: name, cost, floor, drawn, floorSprites, allocations.
    Result result{name, {}, {}, {}, 0, {}};
    for (int i = 0; i < 30; ++i) { // glyphs, textures and buffers settle
        frame(app);
    }
    result.drawn = countDrawn(app);
    // Allocations are counted over two frames, and main halves the counts to print a per-frame
    // figure, so a single allocation made every frame prints as 1.
    bench::startCountingAllocations();
    frame(app);
    frame(app);
    result.allocations = bench::stopCountingAllocations();
    result.cost = bench::measureFrames([&] { frame(app); });
    // The floor is built from the counts of the frame drawn above and runs on the same render
    // window, so it draws as many sprites and pixels as the screen did.
    bench::Floor floor(app.window.getRenderWindow(), result.drawn);
    result.floorSprites = floor.spriteCount();
    result.floor = bench::measureFrames([&] { floor.frame(); });
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    zup::keepFreedHeapForReuse(); // as the game runs
    // The default path is fixed at build time; a first argument overrides it and is made absolute
    // before main changes the working directory.
    const fs::path assets = fs::absolute(argc > 1 ? fs::path(argv[1]) : fs::path(TARNWICK_SOURCE_DIR) / "assets");
    // The game's logs and settings go to a folder of their own.
    testing_support::TempDir dir(true);
    const testing_support::ScopedEnv configHome("XDG_CONFIG_HOME", dir.path().c_str());
    // Files the game writes by relative path land in the temporary folder; if it cannot be entered
    // the benchmark ends with 1 before opening anything.
    if (chdir(dir.path().c_str()) != 0) {
        return 1;
    }

    std::vector<Result> results;
    {
        Settings settings = loadSettings(settingsFilePath);
        zup::Window window;
        window.open(settings.video.resolution, "Tarnwick", settings.video.fullscreen);
        zup::App app(window);
        Gui gui(window, assets, Language::English, settings);
        window.setMouseCursorVisible(false);
        const auto& level = gui.resources.get<tiled::FiniteMapModel>(firstLevel);
        (void)gui.resources.insert<tiled::FiniteMapModel>(largeLevel, enlarged(level));

        const std::function<void()> screens[] = {
            [&] { app.pushState<AppStateMainMenu>(gui, settings); },
            [&] { app.pushState<AppStateLevelSelect>(gui, settings); },
            [&] { app.pushState<AppStateOptions>(gui, settings); },
            [&] { app.pushState<AppStateGame>(gui, settings, levelConfig(firstLevel)); },
            [&] { app.pushState<AppStateGame>(gui, settings, levelConfig(largeLevel)); },
        };
        const char* const names[] = {"main menu", "level select", "options", "level 01, waiting for start",
                                     "level 400x200, waiting"};
        // Each screen starts from an empty stack, and the frame-rate limit and vsync are switched
        // off after its state is pushed.
        for (std::size_t i = 0; i < std::size(screens); ++i) {
            app.clearStack();
            screens[i]();
            window.setFramerateLimit(0);
            window.getRenderWindow().setVerticalSyncEnabled(false);
            results.push_back(measure(names[i], app));
        }
        app.clearStack();
        const sf::Vector2u size = window.getRenderWindow().getSize();
        std::printf("window %ux%u; process CPU per frame (all threads) and main thread, best of 5 runs of 60 frames\n",
                    size.x, size.y);
    }

    std::printf("%-28s %9s %9s %8s %9s %9s %7s %6s %s\n", "screen", "process", "thread", "pixels", "triangles", "floor",
                "sprites", "ratio", "allocations (own/all)");
    bool ok = true;
    for (const Result& r : results) {
        const double ratio = r.cost.processMs / r.floor.processMs;
        std::printf("%-28s %6.2f ms %6.2f ms %7.2fM %9llu %6.2f ms %7zu %6.2f %zu/%zu\n", r.name, r.cost.processMs,
                    r.cost.threadMs, static_cast<double>(r.drawn.samples) / 1e6,
                    static_cast<unsigned long long>(r.drawn.triangles), r.floor.processMs, r.floorSprites, ratio,
                    r.allocations.own / 2, r.allocations.total / 2);
        for (const std::string& site : r.allocations.ownSites) {
            std::printf("    own allocation in %s\n", site.c_str());
        }
        // A screen passes only if it costs at most 1.15 times its floor and its own code allocated
        // nothing over both counted frames.
        ok = ok && ratio <= 1.15 && r.allocations.own == 0;
    }
    // Indices 3 and 4 are the two game screens by their place in screens; reordering that array
    // changes what is compared.
    const double small = results[3].cost.processMs;
    const double large = results[4].cost.processMs;
    std::printf("level 400x200 against level 01: %.2f x (aim: within 1.2)\n", large / small);
    std::printf("aims (every screen within 1.15 x of its floor, no own allocation a frame, level size): %s\n",
                ok && large / small <= 1.2 ? "met" : "NOT met");
    // The verdict is only printed: the exit status is 0 whether or not the aims are met.
    return 0;
}
