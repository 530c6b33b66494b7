#include "framework/Window.hpp"

#include "framework/Error.hpp"

#include <locale>
#include <utility>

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
    if (renderWindow_.isOpen()) {
        renderWindow_.close();
    }
}

void Window::open(sf::Vector2u resolution, const std::string& windowTitle, bool isFullscreen)
{
    title_ = windowTitle;
    fullscreen_ = isFullscreen;
    // The player never resizes the window by hand; the options screen does.
    style_ = sf::Style::Titlebar | sf::Style::Close;
    renderWindow_.create(sf::VideoMode(resolution.x, resolution.y, 32), sf::String(title_, std::locale()),
                         fullscreen_ ? static_cast<sf::Uint32>(sf::Style::Fullscreen) : style_);
    if (!fullscreen_) {
        renderWindow_.setPosition(centredPosition(renderWindow_.getSize(), sf::VideoMode::getDesktopMode()));
    }
    renderWindow_.setMouseCursorVisible(mouseCursorVisible_);
    renderWindow_.setFramerateLimit(framerateLimit_);
}

void Window::setMouseCursorVisible(bool visible)
{
    mouseCursorVisible_ = visible;
    renderWindow_.setMouseCursorVisible(visible);
}

void Window::setFramerateLimit(unsigned int limit)
{
    framerateLimit_ = limit;
    renderWindow_.setFramerateLimit(limit);
}

void Window::setFrameStart(std::function<void()> step)
{
    if (frameStart_) {
        throw Exception("The window's frame start step is already set");
    }
    frameStart_ = std::move(step);
}

void Window::clearFrameStart()
{
    frameStart_ = nullptr;
}

void Window::startFrame()
{
    // Run from a copy: a step that clears the stored one goes on intact.
    if (const std::function<void()> step = frameStart_) {
        step();
    }
}

WindowSettings Window::close()
{
    const sf::Vector2u size = renderWindow_.getSize();
    renderWindow_.close();
    return {size, title_, fullscreen_};
}

void Window::changeResolution(sf::Vector2u resolution)
{
    close();
    open(resolution, title_, fullscreen_);
}

void Window::toggleFullscreen()
{
    const sf::Vector2u size = renderWindow_.getSize();
    close();
    open(size, title_, !fullscreen_);
}

} // namespace zup
