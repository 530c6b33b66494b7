/*
 * Implements the widget base, where each of the four layout slots (x, y, width, height) holds a
 * Layout that is connected to this widget and turned into a plain float value. When a value
 * changes, the widget runs its own size hook, recalculates every widget whose layout registered
 * this one as a dependent, and tells its parent container. Nested recalculation of one slot is
 * capped, so a cycle of references ends with 0. Hiding or disabling first drops hover, press and
 * focus, and every state change ends in stateChanged. The font comes from the widget, then its
 * containers, then the global font, then the fallback.
 */
#include "ui/Widget.hpp"

#include "ui/Container.hpp"
#include "ui/Theme.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>

namespace ui {

namespace {

// The fixed order in which the destructor and setParent disconnect, connect and recalculate the
// slots.
constexpr std::array<LayoutSlot, 4> allSlots{LayoutSlot::X, LayoutSlot::Y, LayoutSlot::Width, LayoutSlot::Height};

// X and Width are horizontal, Y and Height vertical; this picks the axis handed to
// Layout::connect.
Layout::Axis axisOf(LayoutSlot slot)
{
    return slot == LayoutSlot::X || slot == LayoutSlot::Width ? Layout::Axis::X : Layout::Axis::Y;
}

bool isSize(LayoutSlot slot)
{
    return slot == LayoutSlot::Width || slot == LayoutSlot::Height;
}

// More nested re-evaluations of one layout than this is a cycle.
constexpr int maxNesting = 10;

} // namespace

// The look is copied once, here, so setting another default theme later does not change widgets
// that already exist.
Widget::Widget(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer)
    : type_(std::move(type)), renderer_(std::move(renderer))
{
    const Theme::Ptr theme = Theme::getDefault();
    renderer_->attach(this,
                      theme ? theme->getRendererData(themeSection) : Theme::builtIn().getRendererData(themeSection));
}

// Widgets whose layouts refer to this one are told to forget it, so they keep no pointer to a
// destroyed widget.
Widget::~Widget()
{
    for (const LayoutSlot slot : allSlots) {
        layoutOf(slot).disconnect();
    }
    for (const Dependent& dependent : dependents_) {
        dependent.owner->layoutOf(dependent.slot).forgetWidget(this);
    }
}

// Any slot other than X, Y and Width falls to the height layout.
Layout& Widget::layoutOf(LayoutSlot slot)
{
    switch (slot) {
    case LayoutSlot::X:
        return positionLayout_.x;
    case LayoutSlot::Y:
        return positionLayout_.y;
    case LayoutSlot::Width:
        return sizeLayout_.x;
    default:
        return sizeLayout_.y;
    }
}

float& Widget::valueOf(LayoutSlot slot)
{
    switch (slot) {
    case LayoutSlot::X:
        return position_.x;
    case LayoutSlot::Y:
        return position_.y;
    case LayoutSlot::Width:
        return size_.x;
    default:
        return size_.y;
    }
}

void Widget::setPosition(const Layout2d& position)
{
    setPosition(position.x, position.y);
}

void Widget::setPosition(Layout x, Layout y)
{
    applyLayout(LayoutSlot::X, std::move(x));
    applyLayout(LayoutSlot::Y, std::move(y));
}

void Widget::setSize(const Layout2d& size)
{
    setSize(size.x, size.y);
}

void Widget::setSize(Layout width, Layout height)
{
    sizeSetByUser();
    setSizeDirectly(std::move(width), std::move(height));
}

void Widget::setWidth(Layout width)
{
    sizeSetByUser();
    applyLayout(LayoutSlot::Width, std::move(width));
}

void Widget::setHeight(Layout height)
{
    sizeSetByUser();
    applyLayout(LayoutSlot::Height, std::move(height));
}

void Widget::setSizeDirectly(Layout width, Layout height)
{
    applyLayout(LayoutSlot::Width, std::move(width));
    applyLayout(LayoutSlot::Height, std::move(height));
}

void Widget::setWidthDirectly(Layout width)
{
    applyLayout(LayoutSlot::Width, std::move(width));
}

void Widget::setHeightDirectly(Layout height)
{
    applyLayout(LayoutSlot::Height, std::move(height));
}

// Connecting after the assignment lets the new layout register with whatever it refers to; the
// value is then computed at once.
void Widget::applyLayout(LayoutSlot slot, Layout layout)
{
    Layout& target = layoutOf(slot);
    target = std::move(layout);
    target.connect(*this, axisOf(slot), slot);
    recalculateLayout(slot);
}

void Widget::recalculateLayout(LayoutSlot slot)
{
    int& evaluating = evaluating_[static_cast<std::size_t>(slot)];
    if (evaluating >= maxNesting) {
        std::cerr << "ui: layout of widget '" << name_ << "' refers to itself in a cycle, using 0\n";
        valueOf(slot) = 0;
        return;
    }
    ++evaluating;
    applyValue(slot, layoutOf(slot).recalculate());
    --evaluating;
}

// Sizes are clamped, so a width of -5 becomes 0. An unchanged value returns early, which also
// stops mutual recalculation once the values settle. The order is size hook, then dependents, then
// parent.
void Widget::applyValue(LayoutSlot slot, float value)
{
    float& current = valueOf(slot);
    if (isSize(slot)) {
        value = std::max(value, 0.f);
    }
    if (current == value) {
        return;
    }
    current = value;
    if (isSize(slot)) {
        sizeChanged();
    }
    notifyLayoutDependents();
    if (parent_) {
        parent_->childGeometryChanged(*this);
    }
}

// Works on a copy, because a dependent's recalculation may add or remove entries in dependents_
// while the loop runs.
void Widget::notifyLayoutDependents()
{
    if (!dependents_.empty()) {
        const auto dependents = dependents_;
        for (const Dependent& dependent : dependents) {
            // A handler run earlier in this loop may have dropped the reference.
            const bool stillThere = std::any_of(dependents_.begin(), dependents_.end(), [&](const Dependent& d) {
                return d.owner == dependent.owner && d.slot == dependent.slot;
            });
            if (stillThere) {
                dependent.owner->recalculateLayout(dependent.slot);
            }
        }
    }
}

// Duplicates are ignored, so each owner and slot pair is recalculated once per change.
void Widget::addLayoutDependent(Widget* owner, LayoutSlot slot)
{
    for (const Dependent& dependent : dependents_) {
        if (dependent.owner == owner && dependent.slot == slot) {
            return;
        }
    }
    dependents_.push_back({owner, slot});
}

void Widget::removeLayoutDependent(Widget* owner, LayoutSlot slot)
{
    std::erase_if(dependents_, [&](const Dependent& d) { return d.owner == owner && d.slot == slot; });
}

// Layouts are connected only while there is a parent, and all four are recalculated on attach.
// fontChanged runs either way, because the effective font may come from the parent.
void Widget::setParent(Container* parent)
{
    parent_ = parent;
    for (const LayoutSlot slot : allSlots) {
        if (parent) {
            layoutOf(slot).connect(*this, axisOf(slot), slot);
        } else {
            layoutOf(slot).disconnect();
        }
    }
    if (parent) {
        for (const LayoutSlot slot : allSlots) {
            recalculateLayout(slot);
        }
    }
    fontChanged();
}

// The base has no children, so references by name find nothing here.
Widget* Widget::findLayoutChild(const std::string&) const
{
    return nullptr;
}

// Adds each ancestor's position and child offset up to the top-level widget.
sf::Vector2f Widget::getAbsolutePosition() const
{
    if (!parent_) {
        return position_;
    }
    return parent_->getAbsolutePosition() + parent_->getChildWidgetsOffset() + position_;
}

void Widget::setVisible(bool visible)
{
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    if (!visible) {
        dropInteraction();
    }
    stateChanged();
}

void Widget::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        dropInteraction();
    }
    stateChanged();
}

// Hover and press are cleared before focus, and the parent is told last.
void Widget::dropInteraction()
{
    mouseNoLongerOnWidget();
    leftMouseButtonNoLongerDown();
    setFocused(false);
    if (parent_) {
        parent_->childStateLost(*this);
    }
}

// Focus is refused for a disabled, hidden or unfocusable widget, and then stateChanged is not
// called. Losing focus clears a container's children before the parent is told.
void Widget::setFocused(bool focused)
{
    if (focused == focused_) {
        return;
    }
    if (focused) {
        if (!enabled_ || !visible_ || !canGainFocus()) {
            return;
        }
        if (parent_) {
            parent_->childFocused(*this);
        }
        focused_ = true;
    } else {
        focused_ = false;
        if (auto* container = dynamic_cast<Container*>(this)) {
            container->unfocusChildren();
        }
        if (parent_) {
            parent_->childUnfocused(*this);
        }
    }
    stateChanged();
}

// A size of 0 is ignored.
void Widget::setTextSize(unsigned size)
{
    if (size != 0 && size != textSize_) {
        textSize_ = size;
        fontChanged();
    }
}

void Widget::setFont(const Font& font)
{
    font_ = font;
    fontChanged();
}

Font Widget::getFont() const
{
    if (font_) {
        return font_;
    }
    if (parent_) {
        return parent_->getFont();
    }
    if (Font global = Font::getGlobalFont()) {
        return global;
    }
    return Font::getFallback();
}

// pos is in the parent's content coordinates, the same space as position_.
bool Widget::isMouseOnWidget(sf::Vector2f pos) const
{
    return sf::FloatRect(position_, size_).contains(pos);
}

// Records the press for the look but returns false, so the base never claims the click.
bool Widget::leftMousePressed(sf::Vector2f)
{
    mouseDown_ = true;
    stateChanged();
    return false;
}

bool Widget::leftMouseReleased(sf::Vector2f)
{
    return false;
}

void Widget::leftMouseButtonNoLongerDown()
{
    if (mouseDown_) {
        mouseDown_ = false;
        stateChanged();
    }
}

void Widget::mouseMoved(sf::Vector2f)
{
    if (!hover_) {
        hover_ = true;
        stateChanged();
    }
}

void Widget::mouseNoLongerOnWidget()
{
    if (hover_) {
        hover_ = false;
        stateChanged();
    }
}

bool Widget::mouseWheelScrolled(float, sf::Vector2f)
{
    return false;
}

// Ignores pos; returns null when no tool tip is set.
Widget* Widget::askToolTip(sf::Vector2f)
{
    return toolTip_.get();
}

} // namespace ui
