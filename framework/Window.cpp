#include "framework/Window.hpp"

#include <locale>

namespace zup {

sf::Vector2i centredPosition(sf::Vector2u windowSize, const sf::VideoMode& desktop)
{
    // SFML centres a new window by the desktop's width on both axes, which
    // can put its lower part below the screen: place it ourselves. A window
    // larger than the desktop keeps its top-left corner on screen.
    const auto centre = [](unsigned window, unsigned screen) {
        return window >= screen ? 0 : static_cast<int>((screen - window) / 2);
    };
    return {centre(windowSize.x, desktop.width), centre(windowSize.y, desktop.height)};
}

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
    if (!fullscreen) {
        renderWindow.setPosition(centredPosition(renderWindow.getSize(), sf::VideoMode::getDesktopMode()));
    }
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
