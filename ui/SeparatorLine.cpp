/*
 * Draws the widget as one rectangle in the look's "Color", re-read whenever the renderer changes;
 * create applies it before the size.
 */
#include "ui/SeparatorLine.hpp"

#include "ui/RenderBatch.hpp"

namespace ui {

SeparatorLine::SeparatorLine()
    : ClickableWidget("SeparatorLine", "SeparatorLine", std::make_unique<SeparatorLineRenderer>(), false)
{
}

SeparatorLine::Ptr SeparatorLine::create(const Layout2d& size)
{
    auto line = Ptr(new SeparatorLine());
    line->rendererChanged();
    line->setSize(size);
    return line;
}

void SeparatorLine::draw(RenderBatch& batch, sf::Vector2f origin)
{
    batch.addRect(sf::FloatRect(origin, getSize()), color_);
}

} // namespace ui
