#pragma once

#include "ui/Gui.hpp"
#include "ui/Widget.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

namespace testing_support {

inline sf::Vector2f centreOf(const ui::Widget& widget)
{
    return widget.getAbsolutePosition() + widget.getSize() / 2.f;
}

// A left click at a point of the window, as the window reports one: the
// pointer moves there, the button goes down and comes up.
inline void click(ui::Gui& gui, int x, int y)
{
    sf::Event move{};
    move.type = sf::Event::MouseMoved;
    move.mouseMove = {x, y};
    gui.handleEvent(move);
    for (const auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased}) {
        sf::Event event{};
        event.type = type;
        event.mouseButton = {sf::Mouse::Left, x, y};
        gui.handleEvent(event);
    }
}

inline void click(ui::Gui& gui, sf::Vector2f at)
{
    click(gui, static_cast<int>(at.x), static_cast<int>(at.y));
}

// A left click in the middle of the widget.
inline void click(ui::Gui& gui, const ui::Widget& widget)
{
    click(gui, centreOf(widget));
}

} // namespace testing_support
