#include "screens/AppStateOptions.hpp"

#include "app/AssetIds.hpp"
#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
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
#include "ui/Tabs.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <fmt/format.h>

namespace {

constexpr float captureAxisThreshold = 80.f;

} // namespace

void BindingCapture::update(const zup::Time& time)
{
    cooldown -= time.deltaTime;
    if (cooldown > 0.f || mode == BindingCaptureMode::Idle) {
        return;
    }
    if (sf::Keyboard::isKeyPressed(sf::Keyboard::Escape)) {
        mode = BindingCaptureMode::Idle;
        onCancel();
        return;
    }
    if (mode == BindingCaptureMode::KeyboardMouse) {
        KeyboardMouseBinding binding = std::monostate{};
        for (int key = 0; key <= 100 && std::holds_alternative<std::monostate>(binding); ++key) {
            if (sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key))) {
                binding = static_cast<sf::Keyboard::Key>(key);
            }
        }
        for (int button = 0; button <= 4 && std::holds_alternative<std::monostate>(binding); ++button) {
            if (sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button))) {
                binding = static_cast<sf::Mouse::Button>(button);
            }
        }
        if (std::holds_alternative<std::monostate>(binding)) {
            return;
        }
        onKeyboardMouse(binding);
    } else if (mode == BindingCaptureMode::Gamepad) {
        GamepadBinding binding = std::monostate{};
        for (int axis = 0; axis < sf::Joystick::AxisCount && std::holds_alternative<std::monostate>(binding); ++axis) {
            const float position = sf::Joystick::getAxisPosition(0, static_cast<sf::Joystick::Axis>(axis));
            if (position < -captureAxisThreshold) {
                binding = GamepadAxis{axis, 0};
            } else if (position > captureAxisThreshold) {
                binding = GamepadAxis{axis, 1};
            }
        }
        for (unsigned button = 0; button < 32 && std::holds_alternative<std::monostate>(binding); ++button) {
            if (sf::Joystick::isButtonPressed(0, button)) {
                binding = button;
            }
        }
        if (std::holds_alternative<std::monostate>(binding)) {
            return;
        }
        onGamepad(binding);
    } else {
        return;
    }
    mode = BindingCaptureMode::Idle;
}

AppStateOptions::AppStateOptions(zup::App& owner, Gui& bundle, Settings& appSettings)
    : zup::AppState(owner), gui(bundle), settings(appSettings)
{
    rebuildLayout();
}

void AppStateOptions::input()
{
    if (capture.mode != BindingCaptureMode::Idle) {
        capture.update(app.time);
        drainWindowEvents(app);
        return;
    }
    handleMenuInput(app, gui, settings.input, false);

    const auto tabs = gui.gui.get<ui::Tabs>("Options_Tabs");
    if (!tabs || tabs->getTabsCount() == 0) {
        return;
    }
    const auto count = static_cast<long long>(tabs->getTabsCount());
    const long long selected = tabs->getSelectedIndex();
    if (gui.input.isMenuCycleLeftTriggered()) {
        tabs->select(static_cast<std::size_t>((selected + count - 1) % count));
    } else if (gui.input.isMenuCycleRightTriggered()) {
        tabs->select(static_cast<std::size_t>((selected + 1) % count));
    }
}

void AppStateOptions::draw()
{
    drawMenu(gui);
}

void AppStateOptions::rebuildLayout()
{
    content = WidgetBuilder::createScrollablePanel({"100%", "100%"}, palette::withAlpha(palette::darkGrey, 192));
    buildLayout();
}

void AppStateOptions::buildLayout()
{
    content->removeAllWidgets();

    const SliderProperties scaleSlider{[](float value) { return fmt::format("{:.1f}", value); }, uiScaleRange.lowest,
                                       uiScaleRange.highest, 0.1f};
    const SliderProperties volumeSlider{formatIntegerValue, volumeRange.lowest, volumeRange.highest, 1.f};

    FormBuilder form;
    form.addRow(gui.strings.get(string_id::showHints),
                WidgetBuilder::createCheckbox(settings.features.showHints,
                                              [this](bool checked) { settings.features.showHints = checked; }));
    form.addRow(gui.strings.get(string_id::fullscreen),
                WidgetBuilder::createCheckbox(settings.video.fullscreen, [this](bool checked) {
                    settings.video.fullscreen = checked;
                    app.window.toggleFullscreen();
                    followWindow();
                }));
    form.addRow(gui.strings.get(string_id::resolution),
                WidgetBuilder::createComboBox(getFullscreenModeNames(), resolutionToString(settings.video.resolution),
                                              [this](std::size_t index) { changeResolution(index); }));
    form.addRowWithButton(gui.strings.get(string_id::setUiScale),
                          WidgetBuilder::createSlider(
                              settings.video.uiScale,
                              [this](float value) {
                                  settings.video.uiScale = value;
                                  setUiScale(value);
                              },
                              gui, scaleSlider),
                          WidgetBuilder::createButton(gui.strings.get(string_id::apply), [this] { rebuildLayout(); }));
    form.addSeparator();
    form.addRow(gui.strings.get(string_id::musicVolume), WidgetBuilder::createSlider(
                                                             settings.audio.musicVolume,
                                                             [this](float value) {
                                                                 settings.audio.musicVolume = value;
                                                                 gui.jukebox.music.setVolume(value);
                                                             },
                                                             gui, volumeSlider));
    form.addRow(gui.strings.get(string_id::soundVolume),
                WidgetBuilder::createSlider(
                    settings.audio.soundVolume, [this](float value) { settings.audio.soundVolume = value; }, gui,
                    volumeSlider));
    form.addSeparator();
    form.addRow(gui.strings.get(string_id::sameColorAttracts),
                WidgetBuilder::createCheckbox(settings.input.sameColorAttracts,
                                              [this](bool checked) { settings.input.sameColorAttracts = checked; }));
    content->add(form.build());

    const auto layout = LayoutBuilder::create(gui.resources.get<sf::Texture>(asset_id::backgroundTrees))
                            .withHeading(gui.strings.get(string_id::options), false)
                            .withContent(content)
                            .withBottomLeftButton(WidgetBuilder::createButton(gui.strings.get(string_id::back),
                                                                              [this] { app.popState(""); }));
    setRootContainer(gui, layout.getRoot());
}

void AppStateOptions::changeResolution(std::size_t index)
{
    const auto& modes = sf::VideoMode::getFullscreenModes();
    if (index >= modes.size()) {
        return;
    }
    const sf::Vector2u size{modes[index].width, modes[index].height};
    settings.video.resolution = size;
    app.window.changeResolution(size);
    followWindow();
}

void AppStateOptions::followWindow()
{
    // The display may not have the size that was asked for (a fullscreen
    // window takes one of the display's modes): what counts, and what the
    // next start opens with, is the size the window really got.
    sf::RenderWindow& window = app.window.getRenderWindow();
    settings.video.resolution = window.getSize();
    gui.gui.setWindow(window);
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
    return fmt::format("{}", static_cast<int>(value));
}
