#include "screens/builders/LayoutBuilder.hpp"

#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/Group.hpp"
#include "ui/Texture.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>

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
    const std::string height = fmt::format("100% - {} - {} - {}", tripleUnit_, doubleUnit_, halfUnit_);
    auto column = ui::Group::create({ui::Layout("70%"), ui::Layout(height)});
    column->setPosition("parent.width / 2 - width / 2", ui::Layout(tripleUnit_));
    column->add(content, LayoutBuilder::contentName);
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
