#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace zup {

class App;

// One screen on the App's stack.
class AppState {
public:
    explicit AppState(App& owner) : app(owner) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;
    virtual ~AppState() = default;

    virtual void input() = 0;
    virtual void update() = 0;
    virtual void draw() = 0;
    // Called when the state becomes the top again; the message is what the
    // state above it popped with (empty for a plain return).
    virtual void restoreFocus(const std::string& message) = 0;
    virtual void loseFocus() = 0;

    App& app;
    sf::Color clearColor = sf::Color(0, 0, 0, 255);
    bool updateUnderlying = false;
    bool drawUnderlying = false;
    bool hasFocus = true;
};

} // namespace zup
