// The cost of one menu frame on the CPU: handleEvent for the mouse moves of a
// frame plus draw, for the level-select-like screen of the window test
// (about 250 widgets). The frame is finished with glFinish-free display, so
// the time is the widget layer's and SFML's, not the software rasteriser's.

#include "tests/ui/DemoScreen.hpp"
#include "tests/ui/UiTestSupport.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void frame(benchmark::State& state, bool withEvents)
{
    sf::RenderWindow window(sf::VideoMode(1000, 700), "ui bench");
    ui::Gui gui(window);
    ui_test::DemoScreen screen;
    screen.build(gui);
    state.counters["widgets"] = static_cast<double>(ui_test::countWidgets(*gui.getContainer()));
    window.clear();
    gui.draw(); // the first frame builds the glyphs
    int step = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        if (withEvents) {
            // A mouse sweeping over the cards and the form, as a player moves it.
            const int x = 40 + (step * 37) % 900;
            const int y = 120 + (step * 23) % 480;
            gui.handleEvent(ui_test::mouseMove(x, y));
            gui.handleEvent(ui_test::mouseMove(x + 1, y + 1));
            ++step;
        }
        gui.draw();
        cpu += cpuSeconds() - start;
        state.PauseTiming();
        window.display();
        window.clear();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = gui.getDrawCallCount();
    state.counters["cpu_us_per_frame"] = cpu * 1e6 / static_cast<double>(state.iterations());
}

void BM_MenuFrame(benchmark::State& state)
{
    frame(state, true);
}

void BM_MenuDrawOnly(benchmark::State& state)
{
    frame(state, false);
}

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuDrawOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
