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

int Window::watchFrames(std::function<void()> watcher)
{
    const int id = nextWatcherId_++;
    frameWatchers_.emplace_back(id, std::move(watcher));
    return id;
}

void Window::unwatchFrames(int id)
{
    std::erase_if(frameWatchers_, [id](const auto& entry) { return entry.first == id; });
}

void Window::startFrame()
{
    for (const auto& [id, watcher] : frameWatchers_) {
        watcher();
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
