// One menu frame of the widget layer: the level-select-like screen of the
// window test (about 250 widgets), with the mouse moving over it.
//
// Three figures: the main thread's CPU time in the widget layer (events and
// gathering the quads, up to handing them to SFML); the whole process's CPU
// time per frame from clear to display, the driver's rasterising threads
// included (on a software driver that is where most of a frame goes); and
// the same for the floor, a minimal SFML program drawing as many sprites and
// pixels, as many of them smoothed as the screen's stretched background
// picture covers. The ratio of the last two is the one to watch.
#include "bench/support/AllocationCount.hpp"
#include "bench/support/FrameMeasure.hpp"

#include "framework/HeapReuse.hpp"
#include "support/DemoScreen.hpp"
#include "support/UiTestSupport.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>
#include <memory>
#include <vector>

int main()
{
    zup::keepFreedHeapForReuse(); // as the game runs
    sf::RenderWindow window(sf::VideoMode(1000, 700), "ui bench");
    window.setVerticalSyncEnabled(false);
    ui::Gui gui(window);
    ui_test::DemoScreen screen;
    screen.build(gui);
    const std::size_t widgets = ui_test::countWidgets(*gui.getContainer());

    int step = 0;
    double layerSeconds = 0;
    auto frame = [&] {
        window.clear();
        const double start = bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        // A mouse sweeping over the cards and the form, as a player moves it.
        const int x = 40 + (step * 37) % 900;
        const int y = 120 + (step * 23) % 480;
        gui.handleEvent(ui_test::mouseMove(x, y));
        gui.handleEvent(ui_test::mouseMove(x + 1, y + 1));
        ++step;
        gui.draw();
        layerSeconds += bench::cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        window.display();
    };
    for (int i = 0; i < 30; ++i) { // the first frames build the glyphs
        frame();
    }

    bench::DrawCounter counter;
    window.clear();
    counter.begin();
    gui.draw();
    bench::DrawCount drawn = counter.end();
    window.display();

    // The background picture is smoothed and stretched over the window: its
    // pixels alone, with everything on it hidden for one frame.
    const auto root = std::dynamic_pointer_cast<ui::Container>(gui.get("RootContainer"));
    std::vector<ui::Widget::Ptr> hidden;
    for (const ui::Widget::Ptr& widget : root->getWidgets()) {
        if (widget->isVisible()) {
            widget->setVisible(false);
            hidden.push_back(widget);
        }
    }
    window.clear();
    counter.begin();
    gui.draw();
    drawn.smoothedSamples = counter.end().samples;
    window.display();
    for (const ui::Widget::Ptr& widget : hidden) {
        widget->setVisible(true);
    }

    bench::startCountingAllocations();
    frame();
    const bench::AllocationCount allocations = bench::stopCountingAllocations();

    layerSeconds = 0;
    const int frames = 60;
    const int repeats = 5;
    const bench::FrameCost cost = bench::measureFrames(frame, frames, repeats);
    const double layerMs = layerSeconds * 1000 / (frames * repeats);
    bench::Floor floor(window, drawn);
    const bench::FrameCost floorCost = bench::measureFrames([&] { floor.frame(); }, frames, repeats);

    std::printf("widgets %zu, draw calls %u, pixels %.2fM, triangles %llu\n", widgets, gui.getDrawCallCount(),
                static_cast<double>(drawn.samples) / 1e6, static_cast<unsigned long long>(drawn.triangles));
    std::printf("widget layer (main thread, events + draw):  %6.3f ms a frame (mean)\n", layerMs);
    std::printf("whole frame, process CPU, all threads:      %6.3f ms (main thread %.3f ms), best of %d\n",
                cost.processMs, cost.threadMs, repeats);
    std::printf("floor: %zu sprites as many pixels (%.2fM of them smoothed), process: %6.3f ms (main thread %.3f ms)\n",
                floor.spriteCount(), static_cast<double>(drawn.smoothedSamples) / 1e6, floorCost.processMs,
                floorCost.threadMs);
    std::printf("ratio to the floor: %.2f x (aim: within 1.15)\n", cost.processMs / floorCost.processMs);
    std::printf("allocations in a frame: %zu of the project's own, %zu in all\n", allocations.own, allocations.total);
    for (const std::string& site : allocations.ownSites) {
        std::printf("    own allocation in %s\n", site.c_str());
    }
    return 0;
}
