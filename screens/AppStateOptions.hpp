#pragma once

#include "app/Bindings.hpp"
#include "framework/AppState.hpp"
#include "ui/ScrollablePanel.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InputDevices;
struct Gui;
struct Settings;

namespace zup {
struct Time;
}

enum class BindingCaptureMode : std::int32_t { Idle = 0, KeyboardMouse = 1, Gamepad = 2 };

// Waits for the next key, mouse button or gamepad input and hands it to a
// callback, once a cooldown has run out; Escape cancels.
// Nothing starts a capture yet; it stays for the key rebinding the options form is to offer.
struct BindingCapture {
    BindingCaptureMode mode = BindingCaptureMode::Idle;
    std::function<void(KeyboardMouseBinding)> onKeyboardMouse;
    std::function<void(GamepadBinding)> onGamepad;
    std::function<void()> onCancel;
    float cooldown = 0.f; // seconds

    void update(const zup::Time& time, const InputDevices& devices);
};

// The options form: every control writes its setting at once and applies what
// can be applied at once. Files are written elsewhere.
class AppStateOptions : public zup::AppState {
public:
    AppStateOptions(zup::App& app, Gui& gui, Settings& settings);

    void input() override;
    void update() override {}
    void draw() override;
    // Nothing it pushes returns here; a request that does is passed on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

    void rebuildLayout();
    void buildLayout();

private:
    void changeResolution(std::size_t index);
    // After the window was re-created: the GUI and the stored size take the
    // size it really has.
    void followWindow();

    Gui& gui_;
    Settings& settings_;
    std::shared_ptr<ui::ScrollablePanel> content_;
    BindingCapture capture_;
};

// "1920x1080" for every fullscreen mode the display offers, in its order.
std::vector<std::string> getFullscreenModeNames();
std::string resolutionToString(sf::Vector2u size);
// The value without its fraction: 37.9 gives "37".
std::string formatIntegerValue(float value);
