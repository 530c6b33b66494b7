/*
 * Runs the options screen: a scrollable form whose controls write straight into Settings and apply
 * volume, UI scale, fullscreen and resolution at once, and a capture of a key, mouse button or
 * gamepad input for a binding. While a capture is active, input() feeds it instead of the menu
 * handler. Window changes go through followWindow, which records the real window size, points the
 * GUI at the window and rebuilds the form. The UI scale slider applies its scale at once, but only
 * its Apply button rebuilds the layout.
 */
#include "screens/AppStateOptions.hpp"

#include "app/AssetIds.hpp"
#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/InputDevices.hpp"
#include "app/Palette.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "framework/App.hpp"
#include "framework/Time.hpp"
#include "framework/Window.hpp"
#include "screens/builders/FormBuilder.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"
#include "screens/builders/WidgetBuilder.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <fmt/format.h>

namespace {

// SFML axis positions run from -100 to 100, so an axis counts as moved only once it is pushed past
// 80 either way.
constexpr float captureAxisThreshold = 80.f;

// Checks key codes 0 to 100 first, then mouse buttons 0 to 4, and returns the first one held; keys
// win over mouse buttons and lower codes over higher ones, and monostate means nothing is held.
KeyboardMouseBinding pressedKeyOrMouseButton(const InputDevices& devices)
{
    for (int key = 0; key <= 100; ++key) {
        if (devices.isKeyPressed(static_cast<sf::Keyboard::Key>(key))) {
            return static_cast<sf::Keyboard::Key>(key);
        }
    }
    for (int button = 0; button <= 4; ++button) {
        if (devices.isMouseButtonPressed(static_cast<sf::Mouse::Button>(button))) {
            return static_cast<sf::Mouse::Button>(button);
        }
    }
    return std::monostate{};
}

// Looks only at joystick 0: axes first, in axis order, then buttons 0 to 31, so a stick held past
// the threshold wins over any button; the second GamepadAxis field is 0 for the negative side and
// 1 for the positive.
GamepadBinding movedAxisOrPressedButton(const InputDevices& devices)
{
    for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
        const float position = devices.getJoystickAxisPosition(0, static_cast<sf::Joystick::Axis>(axis));
        if (position < -captureAxisThreshold) {
            return GamepadAxis{axis, 0};
        }
        if (position > captureAxisThreshold) {
            return GamepadAxis{axis, 1};
        }
    }
    for (unsigned button = 0; button < 32; ++button) {
        if (devices.isJoystickButtonPressed(0, button)) {
            return button;
        }
    }
    return std::monostate{};
}

} // namespace

void BindingCapture::update(const zup::Time& time, const InputDevices& devices)
{
    // The cooldown runs down on every call, idle or not, so unless it is set again when a capture
    // starts it may already be spent.
    cooldown -= time.deltaTime;
    if (cooldown > 0.f || mode == BindingCaptureMode::Idle) {
        return;
    }
    // Escape is checked before anything is captured, in either mode, so it can never be bound
    // itself; it ends the capture through onCancel.
    if (devices.isKeyPressed(sf::Keyboard::Escape)) {
        mode = BindingCaptureMode::Idle;
        onCancel();
        return;
    }
    if (mode == BindingCaptureMode::KeyboardMouse) {
        const KeyboardMouseBinding binding = pressedKeyOrMouseButton(devices);
        // Nothing is held yet: the mode stays as it is and the next call looks again.
        if (std::holds_alternative<std::monostate>(binding)) {
            return;
        }
        onKeyboardMouse(binding);
    } else {
        const GamepadBinding binding = movedAxisOrPressedButton(devices);
        if (std::holds_alternative<std::monostate>(binding)) {
            return;
        }
        onGamepad(binding);
    }
    mode = BindingCaptureMode::Idle;
}

AppStateOptions::AppStateOptions(zup::App& owner, Gui& bundle, Settings& appSettings)
    : zup::AppState(owner), gui_(bundle), settings_(appSettings)
{
    rebuildLayout();
}

void AppStateOptions::input()
{
    // While a capture runs, the menu handler is skipped and the window's events go to
    // drainWindowEvents, so the form does not react to the input being captured.
    if (capture_.mode != BindingCaptureMode::Idle) {
        capture_.update(app_.time, gui_.input.devices());
        drainWindowEvents(app_);
        return;
    }
    handleMenuInput(app_, gui_, settings_.input, false);
}

void AppStateOptions::draw()
{
    drawMenu(gui_);
}

void AppStateOptions::restoreFocus(const std::string& message)
{
    passOnMessage(app_, message);
}

void AppStateOptions::rebuildLayout()
{
    content_ = WidgetBuilder::createScrollablePanel({"100%", "100%"}, palette::withAlpha(palette::darkGrey, 192));
    buildLayout();
}

void AppStateOptions::buildLayout()
{
    // buildFittedScreen may run its build several times at different scales, and each run calls
    // fillForm; it empties content_ first so the panel never holds two forms, then makes new
    // controls.
    const auto fillForm = [this] {
        content_->removeAllWidgets();

        const SliderProperties scaleSlider{[](float value) { return fmt::format("{:.1f}", value); },
                                           uiScaleRange.lowest, uiScaleRange.highest, uiScaleStep};
        const SliderProperties volumeSlider{formatIntegerValue, volumeRange.lowest, volumeRange.highest, 1.f};

        FormBuilder form;
        form.addRow(gui_.strings.get(string_id::showHints),
                    WidgetBuilder::createCheckbox(settings_.features.showHints,
                                                  [this](bool checked) { settings_.features.showHints = checked; }));
        form.addRow(gui_.strings.get(string_id::fullscreen),
                    WidgetBuilder::createCheckbox(settings_.video.fullscreen, [this](bool checked) {
                        settings_.video.fullscreen = checked;
                        app_.window.toggleFullscreen();
                        // The window toggles first; followWindow then reads the size it ended with
                        // and rebuilds the screen.
                        followWindow();
                    }));
        form.addRow(gui_.strings.get(string_id::resolution),
                    WidgetBuilder::createComboBox(getFullscreenModeNames(),
                                                  resolutionToString(settings_.video.resolution),
                                                  [this](std::size_t index) { changeResolution(index); }));
        form.addRowWithButton(
            gui_.strings.get(string_id::setUiScale),
            WidgetBuilder::createSlider(
                settings_.video.uiScale,
                [this](float value) {
                    // The scale is stored and applied while the slider moves, but the screen keeps
                    // its layout until Apply calls rebuildLayout.
                    settings_.video.uiScale = value;
                    setUiScale(value);
                },
                gui_, scaleSlider),
            WidgetBuilder::createButton(gui_.strings.get(string_id::apply), [this] { rebuildLayout(); }));
        form.addSeparator();
        form.addRow(gui_.strings.get(string_id::musicVolume), WidgetBuilder::createSlider(
                                                                  settings_.audio.musicVolume,
                                                                  [this](float value) {
                                                                      settings_.audio.musicVolume = value;
                                                                      // Music volume takes effect at once; the sound
                                                                      // volume below is only stored.
                                                                      gui_.jukebox.music.setVolume(value);
                                                                  },
                                                                  gui_, volumeSlider));
        form.addRow(gui_.strings.get(string_id::soundVolume),
                    WidgetBuilder::createSlider(
                        settings_.audio.soundVolume, [this](float value) { settings_.audio.soundVolume = value; }, gui_,
                        volumeSlider));
        form.addSeparator();
        form.addRow(gui_.strings.get(string_id::sameColorAttracts),
                    WidgetBuilder::createCheckbox(settings_.input.sameColorAttracts, [this](bool checked) {
                        settings_.input.sameColorAttracts = checked;
                    }));
        content_->add(form.build());
        return content_;
    };

    buildFittedScreen(gui_, [&] {
        const auto layout = LayoutBuilder::create(gui_.resources.get<sf::Texture>(asset_id::backgroundTrees))
                                .withHeading(gui_.strings.get(string_id::options), false)
                                .withContent(fillForm())
                                .withBottomLeftButton(WidgetBuilder::createButton(gui_.strings.get(string_id::back),
                                                                                  [this] { app_.popState(""); }));
        setRootContainer(gui_, layout.getRoot());
    });
}

void AppStateOptions::changeResolution(std::size_t index)
{
    const auto& modes = sf::VideoMode::getFullscreenModes();
    // An index past the display's mode list is ignored. The combo box lists the modes in this same
    // order, so an index from it maps straight to a mode.
    if (index >= modes.size()) {
        return;
    }
    const sf::Vector2u size{modes[index].width, modes[index].height};
    // This is stored before the window changes, then overwritten by followWindow with the size the
    // window really got.
    settings_.video.resolution = size;
    app_.window.changeResolution(size);
    followWindow();
}

void AppStateOptions::followWindow()
{
    // The display may not have the size that was asked for (a fullscreen
    // window takes one of the display's modes): what counts, and what the
    // next start opens with, is the size the window really got.
    sf::RenderWindow& window = app_.window.getRenderWindow();
    settings_.video.resolution = window.getSize();
    // The GUI takes the new window before the rebuild, so the fit check measures against the new
    // size.
    gui_.gui.setWindow(window);
    rebuildLayout();
}

std::vector<std::string> getFullscreenModeNames()
{
    std::vector<std::string> names;
    for (const auto& mode : sf::VideoMode::getFullscreenModes()) {
        names.push_back(resolutionToString({mode.width, mode.height}));
    }
    return names;
}

std::string resolutionToString(sf::Vector2u size)
{
    return fmt::format("{}x{}", size.x, size.y);
}

std::string formatIntegerValue(float value)
{
    // The cast cuts toward zero: -2.7 gives "-2".
    return fmt::format("{}", static_cast<int>(value));
}
