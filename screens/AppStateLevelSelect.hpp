#pragma once

#include "framework/AppState.hpp"
#include "ui/Container.hpp"
#include "ui/Panel.hpp"
#include "ui/String.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Gui;
struct Settings;
struct LevelConfig;

// Card i shows the level at this 1-based position of the sorted level ids.
// Positions 4, 6 and 7 are loaded but never offered.
extern const std::array<std::uint64_t, 45> levelOrder;

// Prefixes of the ball's animation states, one picked at random per level start.
extern const std::array<std::string_view, 4> ballSkins;

// The level of card i, its tileset and background, a random skin and the hint
// on. levelIds must hold the card's position.
LevelConfig makeLevelConfig(const std::vector<std::string>& levelIds, std::size_t levelIndex);

// Three packs of fifteen level cards in a 5 x 3 grid each. A level opens when
// it is the first of its pack or the card before it or above it has a best
// time; an open card (or its "play" button) starts the level.
class AppStateLevelSelect : public zup::AppState {
public:
    // Offers the levels loaded into the Gui's resources.
    AppStateLevelSelect(zup::App& app, Gui& gui, Settings& settings);
    // Offers these level ids; a card whose position is past them stays locked.
    AppStateLevelSelect(zup::App& app, Gui& gui, Settings& settings, std::vector<std::string> levelIds);

    void input() override;
    void update() override {}
    void draw() override;
    // Saves the settings, starts a menu song, then rebuilds after a finished
    // level or passes any other message on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

    void buildLayout();
    void selectTab(const ui::String& caption);
    void showGrasslandsTab();
    void showFactoryTab();
    void showLostLevelsTab();
    void buildLevelGrid(std::size_t first, std::size_t columns, std::size_t rows);
    std::shared_ptr<ui::Container> buildLevelCard(std::size_t index, bool open, const std::optional<float>& best) const;

private:
    void showPack(const std::string& background, std::size_t first);
    bool hasLevel(std::size_t index) const;
    void startLevel(std::size_t index) const;

    Gui& gui_;
    Settings& settings_;
    std::vector<std::string> levelIds_; // sorted
    std::shared_ptr<ui::Panel> tabContent_;
    ui::String selectedTab_;
};
