#pragma once

#include "framework/AppState.hpp"
#include "ui/Panel.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Gui;
struct Settings;

// After a won level: records the time as the level's best when it beats the
// stored one, shows it (with a blinking "new best" mark when it did), and
// offers "retry" and "continue".
class AppStateLevelEnd final : public zup::AppState {
public:
    AppStateLevelEnd(zup::App& owner, Gui& gui, Settings& settings, std::size_t levelIndex, float timeSeconds);

    void input() override;
    // The blink of the "new best" mark.
    void update() override;
    void draw() override;
    // Nothing it pushes returns here; a request that does is passed on.
    void restoreFocus(const std::string& message) override;
    void loseFocus() override {}

private:
    // The screen as at the largest UI scale, up to the player's, at which it fits its window.
    void buildLayout(bool newBest, float timeSeconds);
    void buildScreen(bool newBest, float timeSeconds);
    std::shared_ptr<ui::Panel> buildTimePanel(bool newBest, float timeSeconds);

    Gui& gui_;
    Settings& settings_;
    std::int64_t blinkTimer_ = 0; // microseconds until the next colour swap
};
