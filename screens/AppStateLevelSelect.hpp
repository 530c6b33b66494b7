#pragma once

#include "framework/AppState.hpp"
#include "ui/Container.hpp"
#include "ui/Panel.hpp"
#include "ui/String.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Gui;
struct Settings;
struct LevelPack;

// The packs of the level catalogue (game/LevelCatalogue.hpp), a tab each with
// its cards in a grid. A level opens when it is the first of its pack or the
// card before it or above it has a best time; an open card (or its "play"
// button) starts the level.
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

    // The screen as at the largest UI scale, up to the player's, at which it fits its window
    // with any pack shown.
    void buildLayout();
    void selectTab(const ui::String& caption);
    void buildLevelGrid(std::size_t first, std::size_t columns, std::size_t rows);
    std::shared_ptr<ui::Container> buildLevelCard(std::size_t index, bool open, const std::optional<float>& best) const;

private:
    void buildScreen();
    // Builds the grid of every pack in turn and checks that the screen fits with each shown,
    // stopping at the first that does not, then selects the selected tab again (its grid
    // built anew): whether the screen fits with every pack.
    bool buildEveryPackAndCheckFit();
    void showPack(const LevelPack& pack);
    bool hasLevel(std::size_t index) const;
    void startLevel(std::size_t index) const;

    Gui& gui_;
    Settings& settings_;
    std::vector<std::string> levelIds_; // sorted
    std::shared_ptr<ui::Panel> tabContent_;
    ui::String selectedTab_;
    // The scale the screen is built at; the cards of a pack shown later are built at it too.
    float scale_ = 1.f;
};
