/*
 * Shows the finish screen after a won level. The constructor first stores the time through
 * updateBestTime, then builds the screen once at a fitting scale: a heading, a panel of three text
 * rows, and retry and continue buttons that pop the state with RestartLevel or
 * PopIfNotLevelSelection. Once the tree is built, buildScreen narrows the content panel to the
 * measured width of the time text. update then swaps the colour of the NewBestLabel row every half
 * second.
 */
#include "screens/AppStateLevelEnd.hpp"

#include "app/AssetIds.hpp"
#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/Palette.hpp"
#include "app/Settings.hpp"
#include "app/TimeFormatting.hpp"
#include "framework/App.hpp"
#include "framework/ResourceManager.hpp"
#include "game/AppMessage.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"
#include "screens/builders/WidgetBuilder.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>

#include <array>

namespace {

constexpr std::array<ui::Color, 4> colours{palette::white, palette::yellow, palette::orange, palette::darkPurple};
constexpr std::int64_t blinkPeriod = 500000; // microseconds

} // namespace

AppStateLevelEnd::AppStateLevelEnd(zup::App& owner, Gui& bundle, Settings& gameSettings, std::size_t levelIndex,
                                   float timeSeconds)
    : zup::AppState(owner), gui_(bundle), settings_(gameSettings)
{
    // Stored before anything is shown; leaving never undoes it.
    const bool newBest = updateBestTime(settings_.save.times, levelIndex, timeSeconds);
    // Starting at zero makes the first update swap the colour at once.
    blinkTimer_ = 0;
    buildLayout(newBest, timeSeconds);
}

void AppStateLevelEnd::input()
{
    handleMenuInput(app_, gui_, settings_.input, true);
}

void AppStateLevelEnd::update()
{
    // Elapsed time is subtracted each frame; at 60 frames a second about 16667 microseconds pass
    // per frame, so a swap comes about every 30 frames.
    blinkTimer_ -= app_.time.elapsed.asMicroseconds();
    if (blinkTimer_ > 0) {
        return;
    }
    if (const auto label = findLabel(gui_, "NewBestLabel")) {
        const ui::Color current = label->getRenderer()->getTextColor();
        // An unset colour or any colour other than the first counts as dark, so the first swap
        // always lights the label.
        const bool light = current.isSet() && current == colours[0];
        label->getRenderer()->setTextColor(light ? colours[3] : colours[0]);
    }
    blinkTimer_ = blinkPeriod;
}

void AppStateLevelEnd::draw()
{
    drawMenu(gui_);
}

void AppStateLevelEnd::restoreFocus(const std::string& message)
{
    passOnMessage(app_, message);
}

void AppStateLevelEnd::buildLayout(bool newBest, float timeSeconds)
{
    buildFittedScreen(gui_, [&] { buildScreen(newBest, timeSeconds); });
}

void AppStateLevelEnd::buildScreen(bool newBest, float timeSeconds)
{
    const auto& background = gui_.resources.get<sf::Texture>(asset_id::backgroundCity);
    const LayoutBuilder layout =
        LayoutBuilder::create(background)
            .withHeading(gui_.strings.get(string_id::levelFinished), false)
            .withContent(buildTimePanel(newBest, timeSeconds))
            .withBottomLeftButton(WidgetBuilder::createButton(gui_.strings.get(string_id::retry),
                                                              [this] { app_.popState(messageText<RestartLevel>()); }))
            .withBottomRightButton(WidgetBuilder::createButton(gui_.strings.get(string_id::continueGame), [this] {
                app_.popState(messageText<PopIfNotLevelSelection>());
            }));
    setRootContainer(gui_, layout.getRoot());

    // The panel is as wide as the time text needs, measured with the GUI's font.
    const auto panel = gui_.gui.get<ui::Container>(LayoutBuilder::contentName);
    const auto timeLabel = findLabel(gui_, "TimeLabel");
    if (!panel || !timeLabel) {
        return;
    }
    // A throwaway auto-sized label with the same text and size is added to the GUI so it measures
    // with the GUI's font, then removed; a measured width of 200 gives the panel the width 15% +
    // 200.
    const auto measure = WidgetBuilder::createLabel(timeLabel->getText(), 1.f, false);
    measure->setTextSize(timeLabel->getTextSize());
    measure->setAutoSize(true);
    gui_.gui.add(measure);
    const float width = measure->getSize().x;
    panel->setWidth(ui::Layout(fmt::format("15% + {}", width)));
    gui_.gui.remove(measure);
}

std::shared_ptr<ui::Panel> AppStateLevelEnd::buildTimePanel(bool newBest, float timeSeconds)
{
    const unsigned t = getDefaultTextSize();

    // Thirteen text heights tall; the rows keep their shares of it.
    auto panel = WidgetBuilder::createPanel({ui::Layout("40%"), ui::Layout(13 * t)}, colours[2]);
    panel->setPosition("parent.width / 2 - width / 2", "parent.height / 2 - height / 2");
    panel->getRenderer()->setBorders(2);
    panel->getRenderer()->setBorderColor(colours[1]);

    // share(5) yields parent.height * 5 / 13, so the row heights follow the panel when it is
    // resized.
    const auto share = [](unsigned units) { return ui::Layout(fmt::format("parent.height * {} / 13", units)); };
    const auto addRow = [&](unsigned top, unsigned height, const std::string& text, unsigned textSize,
                            const std::string& name) {
        auto row = WidgetBuilder::createPanel({ui::Layout("100%"), share(height)}, ui::Color(0, 0, 0, 0));
        row->setPosition(ui::Layout("0%"), share(top));
        auto label = WidgetBuilder::createLabel(text, 1.f, true);
        label->setTextSize(textSize);
        row->add(label, name);
        panel->add(row);
    };
    // The rows take units 1 to 4, 4 to 9 and 9 to 12 of the 13, leaving one unit free above and
    // below.
    addRow(1, 3, gui_.strings.get(string_id::yourTime), 2 * t, "");
    addRow(4, 5, formatTime(timeSeconds), 3 * t, "TimeLabel");
    // Always there, also without a new best, so the blink finds it.
    addRow(9, 3, newBest ? gui_.strings.get(string_id::newBest) : "", 2 * t, "NewBestLabel");
    return panel;
}
