#include "screens/builders/LayoutBuilder.hpp"

#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/Group.hpp"
#include "ui/ScrollablePanel.hpp"
#include "ui/Texture.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

// The centred column below the top band, ending 2.5 units above the bottom.
std::shared_ptr<ui::Group> createContentColumn(std::uint32_t doubleUnit, std::uint32_t halfUnit,
                                               std::uint32_t tripleUnit)
{
    const std::string height = fmt::format("100% - {} - {} - {}", tripleUnit, doubleUnit, halfUnit);
    auto column = ui::Group::create({ui::Layout("70%"), ui::Layout(height)});
    column->setPosition("parent.width / 2 - width / 2", ui::Layout(tripleUnit));
    return column;
}

// Needed over available room; 1 or less fits (within half a pixel, as a
// scrolling panel counts it). No room for something is as bad as it gets.
float neededOverRoom(float needed, float room)
{
    if (needed <= room + 0.5f) {
        return 0.f;
    }
    if (room > 0.f) {
        return needed / room;
    }
    return needed > 0.f ? std::numeric_limits<float>::infinity() : 0.f;
}

// How far the content overflows what holds it: the content's height against
// the column's, and for every scrolling panel in it the height of what it
// holds against its own. The worst counts.
float worstOverflow(const ui::Widget& widget)
{
    float worst = 0.f;
    if (const auto* panel = dynamic_cast<const ui::ScrollablePanel*>(&widget)) {
        worst = neededOverRoom(panel->getContentSize().y, panel->getInnerSize().y);
    }
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        for (const auto& child : container->getWidgets()) {
            worst = std::max(worst, worstOverflow(*child));
        }
    }
    return worst;
}

} // namespace

LayoutBuilder LayoutBuilder::create(const sf::Texture& background)
{
    LayoutBuilder builder;
    builder.root_ = WidgetBuilder::createPanel({"100%", "100%"}, ui::Color::Transparent);

    const sf::Image image = background.copyToImage();
    ui::Texture texture;
    texture.loadFromPixelData(image.getSize(), image.getPixelsPtr());
    builder.root_->getRenderer()->setTextureBackground(texture);

    builder.unit_ = getTitleBarHeight();
    builder.doubleUnit_ = 2 * builder.unit_;
    builder.halfUnit_ = builder.unit_ >> 1;
    builder.tripleUnit_ = 3 * builder.unit_;
    return builder;
}

LayoutBuilder LayoutBuilder::withLogo(const sf::Texture& logo)
{
    const sf::Vector2u size = logo.getSize();
    // A picture without height has no aspect ratio to keep: there is nothing to show.
    if (size.y == 0) {
        return *this;
    }
    const ui::Texture texture(logo);
    const std::uint32_t height = tripleUnit_;
    const std::uint32_t width = tripleUnit_ * size.x / size.y;
    auto panel = WidgetBuilder::createPanel({ui::Layout(width), ui::Layout(height)}, ui::Color::Transparent);
    panel->setPosition("parent.width / 2 - width / 2", "0%");
    panel->getRenderer()->setTextureBackground(texture);
    root_->add(panel);
    return *this;
}

LayoutBuilder LayoutBuilder::withHeading(const std::string& text, bool small)
{
    auto band = ui::Group::create({ui::Layout("100%"), ui::Layout(tripleUnit_)});
    band->add(WidgetBuilder::createLabel(text, small ? 2.f : 4.f, true));
    root_->add(band);
    return *this;
}

LayoutBuilder LayoutBuilder::withContent(std::shared_ptr<ui::Widget> content)
{
    auto column = createContentColumn(doubleUnit_, halfUnit_, tripleUnit_);
    column->add(content, LayoutBuilder::contentName);
    root_->add(column);
    return *this;
}

LayoutBuilder LayoutBuilder::withFittedContent(Gui& gui, const std::function<std::shared_ptr<ui::Widget>()>& build)
{
    // The column is tried in a stand-in for the root, as large as the window.
    const sf::Vector2f window = gui.gui.getContainer()->getSize();
    auto stage = WidgetBuilder::createPanel({ui::Layout(window.x), ui::Layout(window.y)}, ui::Color::Transparent);
    auto column = createContentColumn(doubleUnit_, halfUnit_, tripleUnit_);
    stage->add(column);

    const auto buildInColumn = [&] {
        column->removeAllWidgets();
        const auto content = build();
        column->add(content, LayoutBuilder::contentName);
        return std::max(neededOverRoom(content->getSize().y, column->getSize().y), worstOverflow(*content));
    };
    float worst = buildInColumn();
    // Content grows about in step with its unit, so the unit that fits is about
    // the overflow smaller; where some room (paddings, lines) does not shrink
    // with it, a step or two less.
    for (std::uint32_t limit = unit_; worst > 1.f && limit > 1;) {
        const auto estimate = static_cast<std::uint32_t>(static_cast<float>(limit) / worst);
        limit = std::max<std::uint32_t>(1, std::min(limit - 1, estimate));
        const UnitLimit smaller(limit);
        worst = buildInColumn();
    }
    root_->add(column);
    return *this;
}

LayoutBuilder LayoutBuilder::withBottomLeftButton(std::shared_ptr<ui::Button> button)
{
    root_->add(createCornerPanel(std::move(button), unit_, doubleUnit_, halfUnit_, tripleUnit_, 0, 2));
    return *this;
}

LayoutBuilder LayoutBuilder::withBottomRightButton(std::shared_ptr<ui::Button> button)
{
    root_->add(createCornerPanel(std::move(button), unit_, doubleUnit_, halfUnit_, tripleUnit_, 2, 2));
    return *this;
}

std::shared_ptr<ui::Panel> createCornerPanel(std::shared_ptr<ui::Button> button, std::uint32_t unit,
                                             std::uint32_t doubleUnit, std::uint32_t halfUnit, std::uint32_t,
                                             int horizontalAnchor, int verticalAnchor)
{
    ui::Layout2d size{ui::Layout(unit), ui::Layout(unit)};
    if (!button->getText().empty()) {
        size = {ui::Layout(2 * doubleUnit), ui::Layout(static_cast<float>(doubleUnit) * 0.6f)};
    }
    auto panel = WidgetBuilder::createPanel(size, ui::Color::Transparent);
    const std::string x =
        horizontalAnchor != 0 ? fmt::format("parent.width - width - {}", halfUnit) : fmt::format("{}", halfUnit);
    const std::string y =
        verticalAnchor != 0 ? fmt::format("parent.height - height - {}", halfUnit) : fmt::format("{}", halfUnit);
    panel->setPosition(x, y);
    panel->add(button);
    return panel;
}

void setRootContainer(Gui& gui, std::shared_ptr<ui::Widget> root)
{
    gui.gui.removeAllWidgets();
    gui.gui.add(root, LayoutBuilder::rootName);
}
