#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <functional>
#include <string>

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

    // For what follows the window itself rather than one screen (the Gui
    // bundle keeps the music to its focus): the App's frame loop runs this
    // step at the start of every frame, before any state's input, whichever
    // state is on top. One step at a time: setting another while one is set
    // throws. The step may clear the step it runs as. It is kept here, not in
    // the App, as the window outlives both the App and the Gui, and a test's
    // one Gui serves a fresh App per test.
    void setFrameStart(std::function<void()> step);
    void clearFrameStart();

private:
    // Only the frame loop starts a frame.
    friend class App;
    void startFrame();

    sf::RenderWindow renderWindow_;
    bool fullscreen_ = false;
    std::string title_;
    sf::Uint32 style_ = sf::Style::Default;
    bool mouseCursorVisible_ = true;
    unsigned int framerateLimit_ = 0; // none
    std::function<void()> frameStart_;
};

} // namespace zup
