/*
 * Lays out child widgets taller than the panel and scrolls them vertically with a self-drawn
 * scrollbar and the mouse wheel. Content height comes from an explicit content size or from the
 * furthest child corner. updateScrollbar decides whether the bar is shown and keeps the scroll
 * offset in range; size, child and renderer changes all call it. The track and thumb rectangles
 * are recomputed from the current size and offset each time they are needed, so presses, drags,
 * hover and drawing agree on the same geometry. getChildWidgetsOffset shifts every child up by the
 * offset.
 */
#include "ui/ScrollablePanel.hpp"

#include "ui/Look.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollablePanel::ScrollablePanel()
    : Panel("ScrollablePanel", "ScrollablePanel", std::make_unique<ScrollablePanelRenderer>())
{
}

ScrollablePanel::Ptr ScrollablePanel::create(const Layout2d& size, sf::Vector2f contentSize)
{
    auto panel = Ptr(new ScrollablePanel());
    // Runs before the content size and size are set, so any updateScrollbar reached from here sees
    // an empty panel and shows no bar.
    panel->rendererChanged();
    panel->contentSize_ = contentSize;
    panel->setSize(size);
    return panel;
}

void ScrollablePanel::rendererChanged()
{
    Panel::rendererChanged();
    const auto scrollbar = look().getSection("Scrollbar");
    // Without a "Scrollbar" section both colours fall back to a default Color.
    trackColor_ = scrollbar ? scrollbar->getColor("TrackColor") : Color();
    thumbColor_ = scrollbar ? scrollbar->getColor("ThumbColor") : Color();
    // A look without a hover colour reuses the plain thumb colour, so hovering changes nothing.
    thumbHoverColor_ =
        scrollbar && scrollbar->find("ThumbColorHover") ? scrollbar->getColor("ThumbColorHover") : thumbColor_;
    updateScrollbar();
}

float ScrollablePanel::scrollbarWidth() const
{
    return look().getNumber("ScrollbarWidth", 16);
}

sf::Vector2f ScrollablePanel::getContentSize() const
{
    // A positive value on either axis makes the whole explicit size win, including a zero on the
    // other axis.
    if (contentSize_.x > 0 || contentSize_.y > 0) {
        return contentSize_;
    }
    // With no children the result stays {0, 0}, which never needs a scrollbar.
    sf::Vector2f furthest;
    for (const Widget::Ptr& widget : widgets_) {
        furthest.x = std::max(furthest.x, widget->getPosition().x + widget->getSize().x);
        furthest.y = std::max(furthest.y, widget->getPosition().y + widget->getSize().y);
    }
    return furthest;
}

sf::Vector2f ScrollablePanel::getInnerSize() const
{
    sf::Vector2f inner = Panel::getInnerSize();
    if (scrollbarShown_) {
        // The bar takes its width from the right side only; the height is untouched, which is why
        // maxScroll and the thumb use the unnarrowed Panel height.
        inner.x = std::max(0.f, inner.x - scrollbarWidth());
    }
    return inner;
}

sf::Vector2f ScrollablePanel::getChildWidgetsOffset() const
{
    return Panel::getChildWidgetsOffset() - sf::Vector2f(0, scroll_);
}

float ScrollablePanel::maxScroll() const
{
    // For example, content 500 high in an inner area 200 high gives 300; a hidden bar pins the
    // range to 0 so the offset clamps back to the top.
    return scrollbarShown_ ? std::max(0.f, getContentSize().y - Panel::getInnerSize().y) : 0.f;
}

void ScrollablePanel::updateScrollbar()
{
    // Nested calls that reach back here while the loop below runs return at once instead of
    // recursing.
    if (updating_) {
        return;
    }
    updating_ = true;
    // Showing the scrollbar narrows the content, which may change its height:
    // settle it in a few rounds.
    for (int round = 0; round < 3; ++round) {
        // The half-pixel tolerance keeps rounding noise from flipping the bar on for content that
        // exactly fits.
        const bool needed = getContentSize().y > Panel::getInnerSize().y + 0.5f;
        if (needed == scrollbarShown_) {
            break;
        }
        scrollbarShown_ = needed;
        notifyLayoutDependents();
    }
    // Clamped after the loop, because hiding the bar or shrinking content can leave the old offset
    // past the new end.
    scroll_ = std::clamp(scroll_, 0.f, maxScroll());
    updating_ = false;
}

void ScrollablePanel::setVerticalScrollbarValue(float value)
{
    scroll_ = std::clamp(value, 0.f, maxScroll());
}

sf::FloatRect ScrollablePanel::trackRect() const
{
    // The track sits inside the borders against the right edge; a panel narrower than the bar
    // width gets a track as wide as its inside.
    const sf::FloatRect inside = shrink(sf::FloatRect({0, 0}, getSize()), borders_);
    const float width = std::min(scrollbarWidth(), inside.width);
    return {inside.left + inside.width - width, inside.top, width, inside.height};
}

sf::FloatRect ScrollablePanel::thumbRect() const
{
    const sf::FloatRect track = trackRect();
    const float content = std::max(getContentSize().y, 1.f);
    const float visible = Panel::getInnerSize().y;
    // The thumb shows the visible share of the track, but never less than the track width, so it
    // stays grabbable. Example: track 200, visible 200, content 800 gives 50; content 100000 would
    // give 0.4, raised to 16 with the default width.
    const float height = std::max(std::min(track.height, track.height * visible / content), track.width);
    const float range = maxScroll();
    // Maps the offset linearly onto free track space: track 200, thumb 50, range 600 and offset
    // 300 put the top at 75.
    const float top = range > 0 ? (track.height - height) * scroll_ / range : 0.f;
    return {track.left, track.top + top, track.width, height};
}

bool ScrollablePanel::leftMousePressed(sf::Vector2f pos)
{
    if (scrollbarShown_ && trackRect().contains(pos)) {
        const sf::FloatRect thumb = thumbRect();
        if (!thumb.contains(pos)) {
            // A press beside the thumb moves a page that way.
            const float page = Panel::getInnerSize().y;
            setVerticalScrollbarValue(scroll_ + (pos.y < thumb.top ? -page : page));
        }
        // A press beside the thumb also starts a drag, measured from where the thumb sits after
        // the page jump.
        dragging_ = true;
        dragOffset_ = pos.y - thumbRect().top;
        return true;
    }
    return Panel::leftMousePressed(pos);
}

void ScrollablePanel::leftMouseButtonNoLongerDown()
{
    dragging_ = false;
    Panel::leftMouseButtonNoLongerDown();
}

void ScrollablePanel::mouseMoved(sf::Vector2f pos)
{
    if (dragging_) {
        const sf::FloatRect track = trackRect();
        const float free = track.height - thumbRect().height;
        if (free > 0) {
            // Inverts thumbRect's mapping: the thumb top the mouse implies, as a share of the free
            // track, times the scroll range.
            setVerticalScrollbarValue((pos.y - dragOffset_ - track.top) / free * maxScroll());
        }
        // While dragging, children get no mouse movement and the hover flag keeps its value.
        return;
    }
    thumbHover_ = scrollbarShown_ && thumbRect().contains(pos);
    Panel::mouseMoved(pos);
}

bool ScrollablePanel::mouseWheelScrolled(float delta, sf::Vector2f pos)
{
    // Children get the wheel first; the panel scrolls only when none of them used it.
    if (Panel::mouseWheelScrolled(delta, pos)) {
        return true;
    }
    if (!scrollbarShown_) {
        return false;
    }
    // A positive delta scrolls toward the top. Example: inner height 400 gives 40 per notch; any
    // height under 200 gives the 20 minimum.
    const float step = std::max(20.f, Panel::getInnerSize().y / 10.f);
    setVerticalScrollbarValue(scroll_ - delta * step);
    return true;
}

bool ScrollablePanel::isDragging() const
{
    return dragging_ || Panel::isDragging();
}

void ScrollablePanel::draw(RenderBatch& batch, sf::Vector2f origin)
{
    drawBackground(batch, origin);
    drawChildren(batch, origin);
    if (scrollbarShown_) {
        const sf::FloatRect track = trackRect();
        const sf::FloatRect thumb = thumbRect();
        batch.addRect({origin.x + track.left, origin.y + track.top, track.width, track.height}, trackColor_);
        // The thumb top is rounded so its edge lands on a whole pixel while the offset itself
        // stays fractional.
        batch.addRect({origin.x + thumb.left, std::round(origin.y + thumb.top), thumb.width, thumb.height},
                      (thumbHover_ || dragging_) ? thumbHoverColor_ : thumbColor_);
    }
}

} // namespace ui
