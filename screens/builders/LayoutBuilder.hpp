#pragma once

#include "ui/Button.hpp"
#include "ui/Panel.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sf {
class Texture;
}

struct Gui;

// The skeleton of every menu screen: a root panel over the whole window with a
// background picture, then (in the order asked for) a logo or heading in a
// band at the top, one content widget in a centred column below it, and
// buttons in the bottom corners. Copies add to the same root. The unit is
// read once, so a new UI scale shows when the screen is built again; a screen
// that must fit its window is built through buildFittedScreen.
class LayoutBuilder {
public:
    // The name of the screen's root in the GUI (see setRootContainer), by
    // which a screen finds its root again.
    static constexpr const char* rootName = "RootContainer";
    // The name of the centred column's content widget.
    static constexpr const char* contentName = "DefaultLayoutContentPanel";

    static LayoutBuilder create(const sf::Texture& background);

    LayoutBuilder withLogo(const sf::Texture& logo);
    LayoutBuilder withHeading(const std::string& text, bool small);
    LayoutBuilder withContent(std::shared_ptr<ui::Widget> content);
    LayoutBuilder withBottomLeftButton(std::shared_ptr<ui::Button> button);
    LayoutBuilder withBottomRightButton(std::shared_ptr<ui::Button> button);

    std::shared_ptr<ui::Panel> getRoot() const { return root_; }

    // The unit as it was when the builder was created, and the measures made of it.
    std::uint32_t unit() const { return unit_; }
    std::uint32_t doubleUnit() const { return doubleUnit_; }
    std::uint32_t halfUnit() const { return halfUnit_; }
    std::uint32_t tripleUnit() const { return tripleUnit_; }

private:
    std::shared_ptr<ui::Panel> root_;
    std::uint32_t unit_ = 0;
    std::uint32_t doubleUnit_ = 0;
    std::uint32_t halfUnit_ = 0;
    std::uint32_t tripleUnit_ = 0;
    // The height of the top band: three units, more where its heading needs it.
    std::uint32_t top_ = 0;
};

// A panel holding the button, half a unit in from the corner given by the
// anchors (horizontal: 0 left, 2 right; vertical: 0 top, 2 bottom). A button
// with a caption gets 4 x 1.2 units, one without a square unit.
std::shared_ptr<ui::Panel> createCornerPanel(std::shared_ptr<ui::Button> button, std::uint32_t unit,
                                             std::uint32_t doubleUnit, std::uint32_t halfUnit, std::uint32_t tripleUnit,
                                             int horizontalAnchor, int verticalAnchor);

// Replaces every widget of the GUI with the root, named LayoutBuilder::rootName.
void setRootContainer(Gui& gui, std::shared_ptr<ui::Widget> root);

// The height of a band holding one line of a heading of this size factor:
// `least` pixels, or the line's own height where that is more.
float headingBandHeight(const std::string& text, float sizeFactor, float least);

// Whether the screen in the GUI fits its window as it is built: the content
// fits its column, no panel has to be scrolled and no text is drawn smaller
// than its size for want of room.
bool screenFits(Gui& gui);

// Puts a screen into the GUI with `build`, which builds the whole screen and
// reads the unit and text size as it goes. Where the screen does not fit its
// window at the player's UI scale (`fits`, by default screenFits), it is built
// again, whole, as at the largest smaller scale at which it fits (on a grid a
// tenth of the slider's step apart), so headings, buttons and content shrink
// together and a larger UI scale never draws a text smaller. A screen fits
// over a run of scales: below it fixed borders take the room, so the search
// goes down from the top (see the definition); where no scale fits, the
// screen is built at the player's. Returns the scale the screen is built at,
// for parts of it that are built again later (a ScaleLimit of it gives them
// the same sizes).
float buildFittedScreen(Gui& gui, const std::function<void()>& build, const std::function<bool()>& fits = nullptr);
