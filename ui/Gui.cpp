/*
 * Connects a window's events and drawing to a tree of widgets rooted in a RootContainer sized to
 * the window. Events become pixel positions and go first to an open popup, which is drawn above
 * the root and keeps the mouse while pressed, and otherwise to the root; each handler returns
 * whether the gui used the event. The tooltip is timed from draw: once the mouse has rested long
 * enough, the widget under it is asked for one, which is drawn on top at a clamped position.
 */
#include "ui/Gui.hpp"

#include "ui/RenderBatch.hpp"

#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The mouse must rest this long before a tooltip is asked for; the offset puts the tooltip below
// and to the right of the cursor.
const sf::Time toolTipDelay = sf::milliseconds(500);
const sf::Vector2f toolTipOffset(5, 20);

} // namespace

RootContainer::RootContainer(Gui& gui)
    : Container("RootContainer", "RootContainer", std::make_unique<WidgetRenderer>()), gui_(gui)
{
}

bool RootContainer::hasEnabledWidgetAt(sf::Vector2f pos) const
{
    const Widget* widget = childAt(pos);
    return widget && widget->isEnabled();
}

bool RootContainer::hasFocusedWidget() const
{
    // Only top-level children are checked.
    return std::any_of(widgets_.begin(), widgets_.end(), [](const Widget::Ptr& w) { return w->isFocused(); });
}

Gui* Widget::getGui() const
{
    const Widget* top = this;
    // Walks to the top of the parent chain; only a tree whose top is a RootContainer belongs to a
    // Gui.
    while (top->getParent()) {
        top = top->getParent();
    }
    const auto* root = dynamic_cast<const RootContainer*>(top);
    return root ? &root->getOwner() : nullptr;
}

Gui::Gui() : root_(std::make_shared<RootContainer>(*this)) {}

Gui::Gui(sf::RenderWindow& window) : Gui()
{
    setWindow(window);
}

Gui::~Gui()
{
    // The popup is released first, and the children are detached so none keeps pointing at the
    // root.
    closePopup();
    root_->removeAllWidgets();
}

void Gui::setWindow(sf::RenderWindow& window)
{
    window_ = &window;
    const sf::Vector2u size = window.getSize();
    root_->resize({static_cast<float>(size.x), static_cast<float>(size.y)});
    // Restarted so the first draw does not count time spent before the window was attached.
    clock_.restart();
}

void Gui::add(const Widget::Ptr& widget, const std::string& name)
{
    root_->add(widget, name);
}

bool Gui::remove(const Widget::Ptr& widget)
{
    return root_->remove(widget);
}

void Gui::removeAllWidgets()
{
    closePopup();
    hideToolTip();
    root_->removeAllWidgets();
}

Widget::Ptr Gui::get(const std::string& name) const
{
    return root_->get(name);
}

void Gui::setFont(const Font& font)
{
    Font::setGlobalFont(font);
    root_->setFont(font);
}

void Gui::openPopup(const Widget::Ptr& popup, Widget& owner)
{
    popup_ = popup;
    // A weak pointer, so the popup does not keep its owner alive; a destroyed owner just skips the
    // box check in handlePress.
    popupOwner_ = owner.weak_from_this();
    popupPressed_ = false;
}

void Gui::closePopup()
{
    popup_.reset();
    popupOwner_.reset();
    popupPressed_ = false;
}

void Gui::hideToolTip()
{
    toolTip_.reset();
    restTime_ = sf::Time::Zero;
}

bool Gui::handleEvent(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::MouseMoved:
        return handleMouseMove({static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y)});
    case sf::Event::MouseButtonPressed: {
        const sf::Vector2f pos(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y));
        if (event.mouseButton.button == sf::Mouse::Left) {
            return handlePress(pos);
        }
        hideToolTip();
        // Other buttons reach no widget and count as used only over an enabled widget.
        return root_->hasEnabledWidgetAt(pos);
    }
    case sf::Event::MouseButtonReleased: {
        const sf::Vector2f pos(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y));
        if (event.mouseButton.button == sf::Mouse::Left) {
            return handleRelease(pos);
        }
        hideToolTip();
        return root_->hasEnabledWidgetAt(pos);
    }
    case sf::Event::MouseWheelScrolled: {
        hideToolTip();
        if (event.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel) {
            return false;
        }
        const sf::Vector2f pos(static_cast<float>(event.mouseWheelScroll.x),
                               static_cast<float>(event.mouseWheelScroll.y));
        if (popup_ && popup_->isMouseOnWidget(pos)) {
            const Widget::Ptr popup = popup_;
            // The popup's position is in window coordinates, so subtracting it gives the point
            // inside the popup.
            return popup->mouseWheelScrolled(event.mouseWheelScroll.delta, pos - popup->getPosition());
        }
        return root_->mouseWheelScrolled(event.mouseWheelScroll.delta, pos);
    }
    case sf::Event::MouseLeft:
        mouseInside_ = false;
        hideToolTip();
        if (popup_) {
            popup_->mouseNoLongerOnWidget();
        }
        root_->mouseNoLongerOnWidget();
        return false;
    case sf::Event::MouseEntered:
        mouseInside_ = true;
        return false;
    case sf::Event::Resized:
        closePopup();
        root_->resize({static_cast<float>(event.size.width), static_cast<float>(event.size.height)});
        return false;
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus:
        return false;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
    case sf::Event::TextEntered:
        // Keys are not forwarded here; they count as used only while a top-level child has focus.
        return root_->hasFocusedWidget();
    default:
        return false;
    }
}

bool Gui::handleMouseMove(sf::Vector2f pos)
{
    // A move to where the mouse already rests (the menus report the cursor
    // every frame) is no move: a shown tooltip stays.
    if (pos != mouse_ || !mouseInside_) {
        hideToolTip();
    }
    mouse_ = pos;
    mouseInside_ = true;
    if (popup_) {
        const Widget::Ptr popup = popup_;
        // While a press that started in the popup is held, every move goes to the popup even
        // outside it, and the root hears that the mouse left.
        if (popupPressed_ || popup->isMouseOnWidget(pos)) {
            root_->mouseNoLongerOnWidget();
            popup->mouseMoved(pos - popup->getPosition());
            return true;
        }
        popup->mouseNoLongerOnWidget();
    }
    root_->mouseMoved(pos);
    return buttonDown_ || root_->hasEnabledWidgetAt(pos);
}

bool Gui::handlePress(sf::Vector2f pos)
{
    mouse_ = pos;
    hideToolTip();
    buttonDown_ = true;
    if (popup_) {
        const Widget::Ptr popup = popup_;
        if (popup->isMouseOnWidget(pos)) {
            popupPressed_ = true;
            popup->leftMousePressed(pos - popup->getPosition());
            return true;
        }
        // A press elsewhere closes the list; on its own box it only closes it.
        const Widget::Ptr owner = popupOwner_.lock();
        closePopup();
        // The owner's box is tested in absolute coordinates; a press there is consumed so the root
        // never sees it.
        if (owner && sf::FloatRect(owner->getAbsolutePosition(), owner->getSize()).contains(pos)) {
            return true;
        }
    }
    root_->leftMousePressed(pos);
    return root_->hasEnabledWidgetAt(pos);
}

bool Gui::handleRelease(sf::Vector2f pos)
{
    mouse_ = pos;
    hideToolTip();
    const bool wasDown = buttonDown_;
    buttonDown_ = false;
    if (popup_ && popupPressed_) {
        // The release after choosing an item closes the list.
        const Widget::Ptr popup = popup_;
        popup->leftMouseButtonNoLongerDown();
        closePopup();
        return true;
    }
    const bool over = root_->hasEnabledWidgetAt(pos);
    root_->leftMouseReleased(pos);
    // wasDown makes a release count as used whenever the gui saw the press, even where nothing is
    // under the cursor.
    return wasDown || over;
}

void Gui::updateTime(sf::Time elapsed)
{
    // Time adds up only while nothing blocks a tooltip; hideToolTip resets it, so a real move, a
    // press or a scroll starts the wait again. Past the delay, the root is asked on each draw
    // until some widget answers.
    if (toolTip_ || !mouseInside_ || buttonDown_ || popup_) {
        return;
    }
    restTime_ += elapsed;
    if (restTime_ < toolTipDelay) {
        return;
    }
    Widget* toolTip = root_->askToolTip(mouse_);
    if (!toolTip) {
        return;
    }
    toolTip_ = toolTip->shared_from_this();
    // Keep it inside the view.
    const sf::Vector2f view = root_->getSize();
    const sf::Vector2f size = toolTip_->getSize();
    sf::Vector2f position = mouse_ + toolTipOffset;
    // With a view of 800 by 600, a tooltip of 120 by 30 and the mouse at (750, 590), the point
    // (755, 610) becomes (680, 570).
    position.x = std::max(0.f, std::min(position.x, view.x - size.x));
    position.y = std::max(0.f, std::min(position.y, view.y - size.y));
    toolTipPosition_ = {std::round(position.x), std::round(position.y)};
}

void Gui::draw()
{
    updateTime(clock_.restart());
    if (!window_) {
        return;
    }
    const sf::View previous = window_->getView();
    const sf::Vector2f size = root_->getSize();
    // A view the size of the root maps one unit to one pixel, so widget coordinates are window
    // pixels.
    window_->setView(sf::View(sf::FloatRect(0, 0, size.x, size.y)));
    {
        // The batch lives in its own scope so it is gone before the caller's view is restored;
        // root, popup and tooltip are drawn in that order, each over the last.
        RenderBatch batch(*window_, vertices_);
        root_->draw(batch, {0, 0});
        if (popup_) {
            const sf::Vector2f position = popup_->getPosition();
            popup_->draw(batch, {std::round(position.x), std::round(position.y)});
        }
        if (toolTip_) {
            toolTip_->draw(batch, toolTipPosition_);
        }
        batch.flush();
        drawCalls_ = batch.getDrawCalls();
    }
    window_->setView(previous);
}

} // namespace ui
