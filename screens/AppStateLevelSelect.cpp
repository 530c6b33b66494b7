/*
 * Lets the player pick a level from tabbed level packs. The level ids are sorted once, and
 * tabContent_ is a single panel kept across rebuilds: buildScreen puts it into a fresh tabbed
 * layout, and selecting a tab fills it with the pack's grid of cards through showPack and
 * buildLevelGrid. A card opens when it is the pack's first or when the card before it or above it
 * has a best time, and it can be played only when its level is also loaded. Starting a level
 * pushes the game state; on return the settings are saved, and the message decides whether the
 * screen is rebuilt or popped.
 */
#include "screens/AppStateLevelSelect.hpp"

#include "app/AssetLoading.hpp"
#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "app/TimeFormatting.hpp"
#include "framework/App.hpp"
#include "framework/Error.hpp"
#include "game/AppMessage.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/LevelConfig.hpp"
#include "game/states/AppStateGameWrapper.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/Grid.hpp"
#include "ui/Tabs.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

const ui::Color bestTimeColor{255, 163, 0, 255};
const ui::Color noTimeColor{95, 87, 79, 255};
const ui::Color openBorderColor{255, 236, 39, 255};
const ui::Color lockedBorderColor{0, 0, 0, 255};

} // namespace

// Uses the ids of every loaded map resource as the level list.
AppStateLevelSelect::AppStateLevelSelect(zup::App& owner, Gui& bundle, Settings& appSettings)
    : AppStateLevelSelect(owner, bundle, appSettings, bundle.resources.getResourceIds<tiled::FiniteMapModel>().value())
{
}

AppStateLevelSelect::AppStateLevelSelect(zup::App& owner, Gui& bundle, Settings& appSettings,
                                         std::vector<std::string> levelIds)
    : zup::AppState(owner), gui_(bundle), settings_(appSettings), levelIds_(std::move(levelIds))
{
    selectedTab_ = gui_.strings.get(levelPacks[0].caption);
    // Sorting makes the list follow the file names, whatever order the resources were listed in;
    // hasLevel and makeLevelConfig index into this order.
    std::sort(levelIds_.begin(), levelIds_.end());
    tabContent_ = WidgetBuilder::createPanel({"100%", "100%"}, ui::Color(0, 0, 0, 0));
    buildLayout();
}

void AppStateLevelSelect::input()
{
    handleMenuInput(app_, gui_, settings_.input, false);
}

void AppStateLevelSelect::draw()
{
    drawMenu(gui_);
}

void AppStateLevelSelect::buildLayout()
{
    const auto build = [this] {
        // scale_ is recorded inside each attempt so the card grid built during that attempt is
        // limited to the same scale.
        scale_ = getEffectiveUiScale();
        buildScreen();
    };
    // Fitted with the pack shown, which is quick; the other packs have texts
    // of their own (times, "locked") that a tab shows at the same scale, so
    // where one of them does not fit, the screen is fitted with them all.
    scale_ = buildFittedScreen(gui_, build);
    if (!buildEveryPackAndCheckFit()) {
        // The second fitting repeats the check with every pack built, so each attempt costs one
        // grid per pack.
        scale_ = buildFittedScreen(gui_, build, [this] { return buildEveryPackAndCheckFit(); });
    }
}

bool AppStateLevelSelect::buildEveryPackAndCheckFit()
{
    bool fits = screenFits(gui_);
    // Stops at the first pack that does not fit; the selected pack is skipped because the fitting
    // has already checked it.
    for (auto pack = levelPacks.begin(); fits && pack != levelPacks.end(); ++pack) {
        if (gui_.strings.get(pack->caption) != selectedTab_) {
            showPack(*pack);
            fits = screenFits(gui_);
        }
    }
    // The pack the tabs show again.
    selectTab(selectedTab_);
    return fits;
}

void AppStateLevelSelect::buildScreen()
{
    auto layout = LayoutBuilder::create(gui_.resources.get<sf::Texture>(asset_id::backgroundForest))
                      .withHeading(gui_.strings.get(string_id::selectLevel), false);
    std::vector<std::string> captions;
    for (const LevelPack& pack : levelPacks) {
        captions.push_back(gui_.strings.get(pack.caption));
    }
    const auto tabs = WidgetBuilder::createTabs(captions, [this](const ui::String& caption) { selectTab(caption); },
                                                {.name = "LevelSelectTabs", .enabled = true});
    const WidgetOptions contentOptions{};
    layout = layout.withContent(WidgetBuilder::createTabbedPanel({tabs, tabContent_, contentOptions}))
                 .withBottomLeftButton(
                     WidgetBuilder::createButton(gui_.strings.get(string_id::back), [this] { app_.popState(""); }));
    gui_.gui.removeAllWidgets();
    gui_.gui.add(layout.getRoot(), LayoutBuilder::rootName);

    // With nothing selected, selecting always fires: the pack shown last comes back.
    const auto strip = gui_.gui.get<ui::Tabs>("LevelSelectTabs");
    strip->deselect();
    strip->select(selectedTab_);
}

void AppStateLevelSelect::selectTab(const ui::String& caption)
{
    selectedTab_ = caption;
    const auto pack = std::find_if(levelPacks.begin(), levelPacks.end(), [&](const LevelPack& candidate) {
        return caption == gui_.strings.get(candidate.caption);
    });
    if (pack == levelPacks.end()) {
        throw zup::Exception(fmt::format("Unsupported tab name {}", caption));
    }
    showPack(*pack);
}

void AppStateLevelSelect::showPack(const LevelPack& pack)
{
    const auto root = gui_.gui.get<ui::Panel>(LayoutBuilder::rootName);
    root->getRenderer()->setTextureBackground(gui_.resources.get<ui::Texture>(std::string(pack.background)));
    buildLevelGrid(pack.firstCard, packColumns, packRows);
}

void AppStateLevelSelect::buildLevelGrid(std::size_t first, std::size_t columns, std::size_t rows)
{
    const ScaleLimit limit(scale_);
    auto grid = ui::Grid::create();
    grid->setSize("100%", "100%");
    std::vector<std::optional<float>> bestTimes(columns * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            // Cards run row by row: with first 10 and five columns, row 1 column 2 is card 17.
            // Reaching cardCount breaks out of every remaining row at once.
            const std::size_t index = first + columns * row + column;
            if (index >= cardCount) {
                break;
            }
            const auto best = getBestTime(settings_.save.times, index);
            bestTimes[index - first] = best;
            // At column 0 of a later row, the card before is the last card of the row above, so a
            // best time there also opens the next row's first card.
            const bool open = index == first || bestTimes[index - first - 1].has_value() ||
                              (row > 0 && bestTimes[index - first - columns].has_value());
            grid->addWidget(buildLevelCard(index, open, best), row, column, ui::Grid::Alignment::Center, {0});
        }
    }
    tabContent_->removeAllWidgets();
    tabContent_->add(grid);
}

std::shared_ptr<ui::Container> AppStateLevelSelect::buildLevelCard(std::size_t index, bool open,
                                                                   const std::optional<float>& best) const
{
    // A card whose level is not among the loaded ones cannot be played.
    const bool playable = open && hasLevel(index);

    // The fill shows whether a best time exists; the border shows whether the card can be played.
    auto card = WidgetBuilder::createPanel({"16%", "30%"}, best ? bestTimeColor : noTimeColor);
    card->getRenderer()->setBorders(2);
    card->getRenderer()->setBorderColor(playable ? openBorderColor : lockedBorderColor);

    auto number = WidgetBuilder::createPanel({"100%", "40%"}, ui::Color(0, 0, 0, 0));
    number->add(WidgetBuilder::createLabel(std::to_string(index + 1), 1, true));

    auto time = WidgetBuilder::createPanel({"100%", "30%"}, ui::Color(0, 0, 0, 0));
    time->setPosition("0%", "40%");
    // The locked text wins for a card that cannot be played, then the best time, then --:-- for an
    // open level not yet finished.
    const std::string timeText = !playable ? gui_.strings.get(string_id::locked) : best ? formatTime(*best) : "--:--";
    time->add(WidgetBuilder::createLabel(timeText, 1, true));

    card->add(number);
    card->add(time);
    if (playable) {
        auto buttonSection = WidgetBuilder::createPanel({"100%", "30%"}, ui::Color(0, 0, 0, 0));
        buttonSection->setPosition("0%", "70%");
        buttonSection->add(
            WidgetBuilder::createButton(gui_.strings.get(string_id::play), [this, index] { startLevel(index); }));
        card->add(buttonSection);
        // Both the button and a click anywhere on the card start the level.
        card->onClick([this, index] { startLevel(index); });
    }
    return card;
}

bool AppStateLevelSelect::hasLevel(std::size_t index) const
{
    // levelPosition maps a card to a place in the sorted ids; a place at or past the end means
    // that level is not loaded.
    return levelPosition(index) < levelIds_.size();
}

void AppStateLevelSelect::startLevel(std::size_t index) const
{
    gui_.jukebox.playRandomGameSong();
    const LevelConfig config = makeLevelConfig(levelIds_, index);
    app_.pushState<AppStateGameWrapper>(gui_, settings_, config);
}

void AppStateLevelSelect::restoreFocus(const std::string& message)
{
    // Saving on each return keeps any best times recorded while playing.
    saveSettings(settings_);
    gui_.jukebox.playRandomMenuSong();
    const auto decoded = decodeMessage(message);
    // PopIfNotLevelSelection ends here, and the screen is rebuilt so new times and opened cards
    // show; any other message, the empty one included, pops this screen as well and passes the
    // message on.
    if (decoded && std::holds_alternative<PopIfNotLevelSelection>(*decoded)) {
        buildLayout();
    } else {
        app_.popState(message);
    }
}
