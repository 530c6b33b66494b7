#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace zup {

class App;

// One screen on the App's stack.
class AppState {
public:
    explicit AppState(App& owner) : app_(owner) {}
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

    // False from the moment another state lands above this one until it is
    // the top again.
    bool hasFocus() const { return hasFocus_; }

protected:
    App& app_;
    // Set by a state in its constructor: the colour the window is cleared
    // with while it is the top, and whether the state below it also gets
    // input and update, or is drawn first, every frame.
    sf::Color clearColor_ = sf::Color(0, 0, 0, 255);
    bool updateUnderlying_ = false;
    bool drawUnderlying_ = false;

private:
    friend class App; // reads the flags and moves the focus
    bool hasFocus_ = true;
};

} // namespace zup
