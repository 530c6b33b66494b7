// A window made anew (fullscreen and back, another size) keeps what the one
// before it was given.
#include "framework/Window.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <functional>

#include "support/Pointer.hpp"

namespace {

// How long the window takes to show the frames, each only cleared.
sf::Time timeToShow(sf::RenderWindow& window, int frames)
{
    sf::Clock clock;
    for (int i = 0; i < frames; ++i) {
        for (sf::Event event; window.pollEvent(event);) {
        }
        window.clear();
        window.display();
    }
    return clock.getElapsedTime();
}

TEST(WindowRecreation, KeepsTheHiddenCursorAndTheFrameLimit)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    zup::Window window;
    window.open({200, 150}, "kept", false);
    window.setMouseCursorVisible(false);
    window.setFramerateLimit(120);

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"as opened", [] {}},
        {"fullscreen", [&] { window.toggleFullscreen(); }},
        {"windowed again", [&] { window.toggleFullscreen(); }},
        // Small, so that an unlimited window would show its frames far faster.
        {"another size",
         [&] {
             window.changeResolution({240, 180});
         }},
    };
    for (const Step& step : steps) {
        step.act();
        sf::RenderWindow& render = window.getRenderWindow();
        sf::Mouse::setPosition({20, 20}, render);
        EXPECT_TRUE(testing_support::pointerTurnsBlank(display)) << step.name;
        // 24 frames at no more than 120 a second take at least 23 frame times.
        EXPECT_GE(timeToShow(render, 24).asSeconds(), 23.f / 120.f - 0.01f) << step.name;
    }
    XCloseDisplay(display);
}

} // namespace
