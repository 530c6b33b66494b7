/*
 * Builds panels, caches the colours, texture and outlines of their look, turns a press and release
 * that no child takes into onClick, and draws the background before the children.
 */
#include "ui/Panel.hpp"

#include "ui/Look.hpp"

namespace ui {

Panel::Panel(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer)
    : Group(std::move(type), themeSection, std::move(renderer))
{
}

Panel::Ptr Panel::create(const Layout2d& size)
{
    auto panel = Ptr(new Panel("Panel", "Panel", std::make_unique<PanelRenderer>()));
    // Fills the cached look values before the panel is sized or drawn.
    panel->rendererChanged();
    panel->setSize(size);
    return panel;
}

bool Panel::isMouseOnWidget(sf::Vector2f pos) const
{
    return Widget::isMouseOnWidget(pos);
}

bool Panel::leftMousePressed(sf::Vector2f pos)
{
    const bool used = Container::leftMousePressed(pos);
    // Remembers whether no child took the press; only then may the release fire onClick.
    mouseDown_ = !used;
    return used;
}

bool Panel::leftMouseReleased(sf::Vector2f pos)
{
    // Keeps the panel alive while onClick handlers run, even if one of them removes it from its
    // parent.
    const Widget::Ptr self = shared_from_this();
    const bool used = Container::leftMouseReleased(pos);
    if (!used && mouseDown_) {
        onClick.emit(pos);
    }
    return used;
}

void Panel::rendererChanged()
{
    background_ = look().getColor("BackgroundColor");
    borderColor_ = look().getColor("BorderColor");
    texture_ = look().getTexture("TextureBackground");
    const Outline borders = look().getOutline("Borders");
    const Outline padding = look().getOutline("Padding");
    // Only a change of borders or padding moves the content area, so only then are dependents
    // notified and children re-laid.
    if (!(borders == borders_) || !(padding == padding_)) {
        borders_ = borders;
        padding_ = padding;
        notifyLayoutDependents();
        childrenChanged();
    }
}

void Panel::drawBackground(RenderBatch& batch, sf::Vector2f origin)
{
    drawBox(batch, sf::FloatRect(origin, getSize()), borders_, borderColor_, background_, texture_);
}

void Panel::draw(RenderBatch& batch, sf::Vector2f origin)
{
    drawBackground(batch, origin);
    drawChildren(batch, origin);
}

} // namespace ui
