/*
 * Implements child ownership, mouse routing and clipped drawing for widgets that hold other
 * widgets. Children live in widgets_ as shared pointers in insertion order, so the last one is
 * drawn last and found first by childAt. Positions arriving here are relative to this container
 * and are shifted into each child's own space through getChildWidgetsOffset and toChild. Three
 * pieces of per-child state follow the mouse and keyboard: below_ for hover, pressed_ for the
 * child that took the last left press (held strongly), and focusedChild_. forget and
 * childStateLost clear that state when a child leaves, and the childrenChanged and
 * childMovedOrResized hooks let layout subclasses react.
 */
#include "ui/Container.hpp"

#include "ui/RenderBatch.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

Container::Container(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer)
    : Widget(std::move(type), themeSection, std::move(renderer))
{
}

Container::~Container()
{
    // Children kept alive elsewhere must not point back at us.
    for (const Widget::Ptr& widget : widgets_) {
        widget->setParent(nullptr);
    }
}

void Container::add(const Widget::Ptr& widget, const std::string& name)
{
    if (!widget) {
        return;
    }
    // A widget already in this container is removed and then appended again, so re-adding it moves
    // it to the end, on top for both drawing and hit tests.
    if (Container* old = widget->getParent()) {
        old->remove(widget);
    }
    if (!name.empty()) {
        widget->setWidgetName(name);
    }
    widgets_.push_back(widget);
    // The text size is pushed to the child only after setTextSize was called on this container;
    // until then the child keeps its own.
    if (textSizeSet_) {
        widget->setTextSize(getTextSize());
    }
    widget->setParent(this);
    // Runs last so layout hooks see the final list with the child's parent already set.
    childrenChanged();
}

void Container::forget(Widget& child)
{
    // Tells the child it lost hover, press and focus, so it does not stay highlighted or pressed
    // after leaving.
    if (below_ == &child) {
        below_ = nullptr;
        child.mouseNoLongerOnWidget();
    }
    if (pressed_.get() == &child) {
        pressed_.reset();
        child.leftMouseButtonNoLongerDown();
    }
    if (focusedChild_ == &child) {
        child.setFocused(false);
        focusedChild_ = nullptr;
    }
}

bool Container::remove(const Widget::Ptr& widget)
{
    const auto found = std::find(widgets_.begin(), widgets_.end(), widget);
    if (found == widgets_.end()) {
        return false;
    }
    // The argument may refer to an element of widgets_ itself; this copy keeps the widget alive
    // and usable after the erase below destroys that element.
    const Widget::Ptr keep = widget;
    forget(*keep);
    widgets_.erase(std::find(widgets_.begin(), widgets_.end(), widget));
    keep->setParent(nullptr);
    childrenChanged();
    return true;
}

void Container::removeAllWidgets()
{
    unfocusChildren();
    // Moving the list out first means any call made while the children are being detached already
    // sees an empty container; removed keeps every child alive until the loop ends.
    const auto removed = std::move(widgets_);
    widgets_.clear();
    for (const Widget::Ptr& widget : removed) {
        forget(*widget);
        widget->setParent(nullptr);
    }
    below_ = nullptr;
    pressed_.reset();
    childrenChanged();
}

Widget::Ptr Container::get(const std::string& name) const
{
    // A direct child named "ok" is returned before a grandchild named "ok", even when the
    // grandchild's container comes earlier. Returns null when nothing matches.
    for (const Widget::Ptr& widget : widgets_) {
        if (widget->getWidgetName() == name) {
            return widget;
        }
    }
    for (const Widget::Ptr& widget : widgets_) {
        if (const auto* container = dynamic_cast<const Container*>(widget.get())) {
            if (Widget::Ptr found = container->get(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Container::setTextSize(unsigned size)
{
    Widget::setTextSize(size);
    // Remembered so add gives the same size to children added later.
    textSizeSet_ = true;
    for (const Widget::Ptr& widget : widgets_) {
        widget->setTextSize(size);
    }
}

sf::Vector2f Container::getInnerSize() const
{
    const Outline insets = getContentInsets();
    const sf::Vector2f size = getSize();
    // Clamped at zero: a size of 100 by 40 with insets of 4 left, 4 right, 2 top and 2 bottom
    // gives 92 by 36, and insets wider than the widget give 0 rather than a negative length.
    return {std::max(0.f, size.x - insets.left - insets.right), std::max(0.f, size.y - insets.top - insets.bottom)};
}

sf::Vector2f Container::getChildWidgetsOffset() const
{
    const Outline insets = getContentInsets();
    return {insets.left, insets.top};
}

sf::FloatRect Container::getContentRect() const
{
    const Outline insets = getContentInsets();
    const sf::Vector2f inner = getInnerSize();
    return {insets.left, insets.top, inner.x, inner.y};
}

Widget* Container::childAt(sf::Vector2f pos) const
{
    // pos is relative to this container, so points on the borders or padding hit no child.
    // Children are tried last to first, so the one drawn on top wins; hidden ones are skipped, but
    // disabled ones are returned and the callers decide.
    if (!getContentRect().contains(pos)) {
        return nullptr;
    }
    const sf::Vector2f local = pos - getChildWidgetsOffset();
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->isMouseOnWidget(local)) {
            return it->get();
        }
    }
    return nullptr;
}

sf::Vector2f Container::toChild(const Widget& child, sf::Vector2f pos) const
{
    // With a content offset of (4, 2) and a child at (10, 10), the point (20, 15) becomes (6, 3)
    // inside the child.
    return pos - getChildWidgetsOffset() - child.getPosition();
}

bool Container::leftMousePressed(sf::Vector2f pos)
{
    // Holding this container strongly means nothing a child does during the call can destroy it
    // before the method returns; shared_from_this requires that it is owned by a shared pointer.
    const Widget::Ptr self = shared_from_this();
    Widget* child = childAt(pos);
    if (!child) {
        unfocusChildren();
        return false;
    }
    const Widget::Ptr target = child->shared_from_this();
    // Remembered even for a disabled child, so the later release or leftMouseButtonNoLongerDown
    // reaches the same widget.
    pressed_ = target;
    if (!target->isEnabled()) {
        return true; // a disabled widget still hides what lies behind it
    }
    // Focus moves before the press is forwarded.
    target->setFocused(true);
    return target->leftMousePressed(toChild(*target, pos));
}

bool Container::leftMouseReleased(sf::Vector2f pos)
{
    const Widget::Ptr self = shared_from_this();
    bool used = false;
    if (Widget* child = childAt(pos)) {
        const Widget::Ptr target = child->shared_from_this();
        // The release goes to whichever child is under the cursor, which may differ from the
        // pressed one; a disabled child swallows it.
        used = target->isEnabled() ? target->leftMouseReleased(toChild(*target, pos)) : true;
    }
    // The pressed child is told the button is up wherever the release happened.
    if (pressed_) {
        const Widget::Ptr pressed = std::move(pressed_);
        pressed_.reset();
        pressed->leftMouseButtonNoLongerDown();
    }
    return used;
}

void Container::leftMouseButtonNoLongerDown()
{
    // Passes the release down the chain of pressed children, so nested containers end their
    // presses too.
    Widget::leftMouseButtonNoLongerDown();
    if (pressed_) {
        const Widget::Ptr pressed = std::move(pressed_);
        pressed_.reset();
        pressed->leftMouseButtonNoLongerDown();
    }
}

void Container::mouseMoved(sf::Vector2f pos)
{
    const Widget::Ptr self = shared_from_this();
    Widget::mouseMoved(pos);
    // While the pressed child drags, every move goes to it even outside its bounds, and hover is
    // not updated.
    if (pressed_ && pressed_->isDragging()) {
        const Widget::Ptr pressed = pressed_;
        pressed->mouseMoved(toChild(*pressed, pos));
        return;
    }
    Widget* child = childAt(pos);
    // When the hovered child changes, the old one hears that the mouse left; a disabled child
    // becomes below_ but receives no moves.
    if (child != below_) {
        if (below_) {
            below_->mouseNoLongerOnWidget();
        }
        below_ = child;
    }
    if (child && child->isEnabled()) {
        const Widget::Ptr target = child->shared_from_this();
        target->mouseMoved(toChild(*target, pos));
    }
}

void Container::mouseNoLongerOnWidget()
{
    Widget::mouseNoLongerOnWidget();
    if (below_) {
        Widget* old = below_;
        // Cleared before the call, so a re-entrant call does not notify the same child twice.
        below_ = nullptr;
        old->mouseNoLongerOnWidget();
    }
}

bool Container::mouseWheelScrolled(float delta, sf::Vector2f pos)
{
    const Widget::Ptr self = shared_from_this();
    if (Widget* child = childAt(pos); child && child->isEnabled()) {
        const Widget::Ptr target = child->shared_from_this();
        return target->mouseWheelScrolled(delta, toChild(*target, pos));
    }
    // False when no enabled child is under the cursor, so the caller can treat the scroll as
    // unused.
    return false;
}

bool Container::isDragging() const
{
    // Works through nested containers, since pressed_ may itself be a container whose pressed
    // child drags.
    return pressed_ && pressed_->isDragging();
}

Widget* Container::askToolTip(sf::Vector2f pos)
{
    if (Widget* child = childAt(pos)) {
        // The deepest child offering a tooltip wins; this widget's own is asked only when no child
        // under the cursor has one.
        if (Widget* toolTip = child->askToolTip(toChild(*child, pos))) {
            return toolTip;
        }
    }
    return Widget::askToolTip(pos);
}

void Container::draw(RenderBatch& batch, sf::Vector2f origin)
{
    drawChildren(batch, origin);
}

void Container::drawChildren(RenderBatch& batch, sf::Vector2f origin)
{
    if (widgets_.empty()) {
        return;
    }
    const sf::FloatRect content = getContentRect();
    const sf::FloatRect saved = batch.getClip();
    sf::FloatRect clip;
    // The content box is taken to absolute coordinates and intersected with the clip inherited
    // from the parent; with no overlap nothing is drawn.
    if (!saved.intersects(sf::FloatRect(origin.x + content.left, origin.y + content.top, content.width, content.height),
                          clip)) {
        return;
    }
    batch.setClip(clip);
    const sf::Vector2f offset = origin + getChildWidgetsOffset();
    for (const Widget::Ptr& widget : widgets_) {
        if (!widget->isVisible()) {
            continue;
        }
        const sf::Vector2f position = offset + widget->getPosition();
        // Rounded so children land on whole pixels: an origin x of 10.4 and a child x of 5.3 give
        // 15.7, drawn at 16.
        const sf::Vector2f rounded(std::round(position.x), std::round(position.y));
        if (batch.isVisible(sf::FloatRect(rounded, widget->getSize()))) {
            widget->draw(batch, rounded);
        }
    }
    // Restores the parent's clip so later siblings are not cut to this box.
    batch.setClip(saved);
}

Widget* Container::findLayoutChild(const std::string& lowerName) const
{
    for (const Widget::Ptr& widget : widgets_) {
        // lowerName must already be lower case; only direct children are searched.
        if (toLower(widget->getWidgetName()) == lowerName) {
            return widget.get();
        }
    }
    return nullptr;
}

void Container::fontChanged()
{
    for (const Widget::Ptr& widget : widgets_) {
        widget->fontChanged();
    }
}

void Container::childGeometryChanged(Widget& child)
{
    childMovedOrResized(child);
}

void Container::childStateLost(Widget& child)
{
    // Unlike forget, only the pointers are cleared and the child is not notified.
    if (below_ == &child) {
        below_ = nullptr;
    }
    if (pressed_.get() == &child) {
        pressed_.reset();
    }
    if (focusedChild_ == &child) {
        focusedChild_ = nullptr;
    }
}

void Container::childFocused(Widget& child)
{
    if (focusedChild_ && focusedChild_ != &child) {
        Widget* old = focusedChild_;
        focusedChild_ = nullptr;
        old->setFocused(false);
    }
    focusedChild_ = &child;
}

void Container::childUnfocused(Widget& child)
{
    if (focusedChild_ == &child) {
        focusedChild_ = nullptr;
    }
}

void Container::unfocusChildren()
{
    if (focusedChild_) {
        Widget* old = focusedChild_;
        focusedChild_ = nullptr;
        old->setFocused(false);
    }
}

} // namespace ui
