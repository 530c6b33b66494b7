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
// read once, so a new UI scale shows when the screen is built again.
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
    // The same column, for content that the builder may make more than once:
    // where the content built at the screen's unit would not fit the column
    // of the GUI's window without scrolling, it is built again with the
    // largest smaller unit at which it fits (as a caption shrinks to its box).
    LayoutBuilder withFittedContent(Gui& gui, const std::function<std::shared_ptr<ui::Widget>()>& build);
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
};

// A panel holding the button, half a unit in from the corner given by the
// anchors (horizontal: 0 left, 2 right; vertical: 0 top, 2 bottom). A button
// with a caption gets 4 x 1.2 units, one without a square unit.
std::shared_ptr<ui::Panel> createCornerPanel(std::shared_ptr<ui::Button> button, std::uint32_t unit,
                                             std::uint32_t doubleUnit, std::uint32_t halfUnit, std::uint32_t tripleUnit,
                                             int horizontalAnchor, int verticalAnchor);

// Replaces every widget of the GUI with the root, named LayoutBuilder::rootName.
void setRootContainer(Gui& gui, std::shared_ptr<ui::Widget> root);
