#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

namespace zup {

struct WindowSettings {
    sf::Vector2u resolution;
    std::string title;
    bool fullscreen = false;
};

// The render window together with what it was opened with, so it can be
// reopened at another size or toggled to and from fullscreen.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void open(sf::Vector2u resolution, const std::string& windowTitle, bool isFullscreen);
    WindowSettings close();
    void changeResolution(sf::Vector2u resolution);
    void toggleFullscreen();
    sf::RenderWindow& getRenderWindow() { return renderWindow; }

private:
    sf::RenderWindow renderWindow;
    bool fullscreen = false;
    std::string title;
    sf::Uint32 style = sf::Style::Default;
};

} // namespace zup
