#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zup {

struct WindowSettings {
    sf::Vector2u resolution;
    std::string title;
    bool fullscreen = false;
};

// Where a window of this size sits centred on the desktop, wholly on screen
// where it fits.
sf::Vector2i centredPosition(sf::Vector2u windowSize, const sf::VideoMode& desktop);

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
    sf::RenderWindow& getRenderWindow() { return renderWindow_; }

    // Both are kept and given to every window made anew: a new system window
    // would otherwise show the system cursor and run without a frame limit.
    void setMouseCursorVisible(bool visible);
    void setFramerateLimit(unsigned int limit);

    // For what follows the window itself rather than one screen (the music
    // follows its focus): the frame loop runs every watcher at the start of
    // each frame, before any state's input, whichever state is on top. The
    // number returned takes the watcher off again.
    int watchFrames(std::function<void()> watcher);
    void unwatchFrames(int id);
    void startFrame();

private:
    sf::RenderWindow renderWindow_;
    bool fullscreen_ = false;
    std::string title_;
    sf::Uint32 style_ = sf::Style::Default;
    bool mouseCursorVisible_ = true;
    unsigned int framerateLimit_ = 0; // none
    std::vector<std::pair<int, std::function<void()>>> frameWatchers_;
    int nextWatcherId_ = 0;
};

} // namespace zup
