#include "framework/Window.hpp"

#include <locale>

namespace zup {

Window::~Window()
{
    if (renderWindow.isOpen()) {
        renderWindow.close();
    }
}

void Window::open(sf::Vector2u resolution, const std::string& windowTitle, bool isFullscreen)
{
    title = windowTitle;
    fullscreen = isFullscreen;
    // The player never resizes the window by hand; the options screen does.
    style = sf::Style::Titlebar | sf::Style::Close;
    renderWindow.create(sf::VideoMode(resolution.x, resolution.y, 32), sf::String(title, std::locale()),
                        fullscreen ? static_cast<sf::Uint32>(sf::Style::Fullscreen) : style);
}

WindowSettings Window::close()
{
    const sf::Vector2u size = renderWindow.getSize();
    renderWindow.close();
    return {size, title, fullscreen};
}

void Window::changeResolution(sf::Vector2u resolution)
{
    close();
    open(resolution, title, fullscreen);
}

void Window::toggleFullscreen()
{
    const sf::Vector2u size = renderWindow.getSize();
    close();
    open(size, title, !fullscreen);
}

} // namespace zup
