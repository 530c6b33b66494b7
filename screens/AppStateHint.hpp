#pragma once

#include "framework/AppState.hpp"
#include "ui/Container.hpp"

#include <memory>
#include <string>

struct Gui;
struct Settings;

// The hint card over the first attempt at a level with tutorial texts: the
// texts, a box to switch hints off, and "continue".
class AppStateHint final : public zup::AppState {
public:
    AppStateHint(zup::App& owner, Gui& gui, Settings& settings, std::string text);

    void input() override;
    void update() override {}
    void draw() override;
    // Nothing it pushes returns here; a request that does is passed on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    // The card as at the largest UI scale, up to the player's, at which it fits its window.
    void buildLayout();
    void buildScreen();
    std::shared_ptr<ui::Container> buildHintCard();

    Gui& gui_;
    Settings& settings_;
    std::string text_;
};
