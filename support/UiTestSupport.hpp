/*
 * Builds synthetic SFML window events and feeds them to a ui::Gui, so tests can drive widgets
 * without a real window. press and release each send a mouse move to the point before the button
 * event, so the Gui has the pointer there when the button acts. HeadlessGui gives its Gui a size
 * through the same Resized event a window would send.
 */
#pragma once

#include "support/Clicks.hpp"
#include "ui/Gui.hpp"

#include <SFML/Window/Event.hpp>

namespace ui_test {

// Synthetic window events, as the window (or a click at a virtual cursor) delivers them.
inline sf::Event resized(unsigned width, unsigned height)
{
    // The braces zero the whole event before one member of its union is filled in, so fields left
    // unset hold no stale bytes.
    sf::Event event{};
    event.type = sf::Event::Resized;
    event.size = {width, height};
    return event;
}

inline sf::Event mouseMove(int x, int y)
{
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove = {x, y};
    return event;
}

inline sf::Event mouseButton(sf::Event::EventType type, int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton = {button, x, y};
    return event;
}

inline sf::Event wheel(int x, int y, float delta)
{
    sf::Event event{};
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, x, y};
    return event;
}

inline void press(ui::Gui& gui, int x, int y)
{
    gui.handleEvent(mouseMove(x, y));
    gui.handleEvent(mouseButton(sf::Event::MouseButtonPressed, x, y));
}

inline void release(ui::Gui& gui, int x, int y)
{
    gui.handleEvent(mouseMove(x, y));
    gui.handleEvent(mouseButton(sf::Event::MouseButtonReleased, x, y));
}

using testing_support::centreOf;
using testing_support::click;

// A Gui without a window, sized as an 800 x 600 window.
struct HeadlessGui {
    ui::Gui gui;
    // The Resized event goes in at construction, so the Gui has a size before any test event
    // reaches it.
    HeadlessGui(unsigned width = 800, unsigned height = 600) { gui.handleEvent(resized(width, height)); }
};

} // namespace ui_test
