/*
 * Base for groups that place their own children: a theme, size or child change all lead to
 * relayout, which runs the subclass's placeChildren. GrowVerticalLayout stacks children across its
 * inner width and sets its own height from the stack; HorizontalLayout splits its inner width into
 * equal shares. Each create function reads the theme before applying the requested size, so
 * spacing and padding already hold theme values at the first placement.
 */
#include "ui/BoxLayout.hpp"

namespace ui {

BoxLayout::BoxLayout(std::string type, const std::string& themeSection)
    : Group(std::move(type), themeSection, std::make_unique<BoxLayoutRenderer>())
{
}

void BoxLayout::rendererChanged()
{
    // Spacing and padding are read before relayout, so the placement that follows already uses the
    // new values.
    spacing_ = look().getNumber("SpaceBetweenWidgets", 0);
    padding_ = look().getOutline("Padding");
    notifyLayoutDependents();
    relayout();
}

void BoxLayout::childMovedOrResized(Widget&)
{
    relayout();
}

void BoxLayout::relayout()
{
    // Placing children moves and resizes them, which can call childMovedOrResized and so come back
    // here; the flag ends such a nested call at once instead of starting a second placement inside
    // the first.
    if (placing_) {
        return;
    }
    placing_ = true;
    placeChildren();
    placing_ = false;
}

GrowVerticalLayout::GrowVerticalLayout() : BoxLayout("GrowVerticalLayout", "GrowVerticalLayout") {}

GrowVerticalLayout::Ptr GrowVerticalLayout::create(const Layout& width)
{
    auto layout = Ptr(new GrowVerticalLayout());
    layout->rendererChanged();
    layout->setWidth(width);
    return layout;
}

sf::FloatRect GrowVerticalLayout::getContentRect() const
{
    // Uses the real inner height rather than the zero that getInnerSize reports, offset by the
    // padding so content starts inside it.
    const sf::Vector2f inner = Group::getInnerSize();
    return {padding_.left, padding_.top, inner.x, inner.y};
}

void GrowVerticalLayout::placeChildren()
{
    // Positions count from the content origin, inside the padding.
    const float width = getInnerSize().x;
    float y = 0;
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        Widget& child = *widgets_[i];
        if (i > 0) {
            y += spacing_;
        }
        child.setPosition(0, y);
        // The width is only set when it differs or when the child's width follows a layout
        // expression, so a fixed-width child already at the right width is left alone.
        if (child.getSize().x != width || !child.getSizeLayout().x.isConstant()) {
            child.setWidth(width);
        }
        y += child.getSize().y;
    }
    // Example: padding 5 at top and bottom, spacing 4, children 20 and 30 high give a height of 5
    // + 20 + 4 + 30 + 5 = 64.
    setHeightDirectly(padding_.top + y + padding_.bottom);
}

HorizontalLayout::HorizontalLayout() : BoxLayout("HorizontalLayout", "HorizontalLayout") {}

HorizontalLayout::Ptr HorizontalLayout::create(const Layout2d& size)
{
    auto layout = Ptr(new HorizontalLayout());
    layout->rendererChanged();
    layout->setSize(size);
    return layout;
}

void HorizontalLayout::placeChildren()
{
    if (widgets_.empty()) {
        return;
    }
    const sf::Vector2f inner = getInnerSize();
    const auto count = static_cast<float>(widgets_.size());
    // Example: inner width 300, spacing 10 and three children give (300 - 20) / 3 ≈ 93.33 each,
    // placed at x 0, 103.33 and 206.67.
    const float share = (inner.x - spacing_ * (count - 1)) / count;
    float x = 0;
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        widgets_[i]->setPosition(x, 0);
        widgets_[i]->setSize(share, inner.y);
        x += share + spacing_;
    }
}

} // namespace ui
