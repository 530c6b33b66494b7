/*
 * A horizontal value slider whose value is snapped, clamped and broadcast only through setValue,
 * so every setter and mouse path gives the same rules. Mouse presses and drags turn an x position
 * into a value; thumbRect places the thumb from the current value, and the look is reloaded from
 * state changes.
 */
#include "ui/Slider.hpp"

#include "ui/Look.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

Slider::Slider() : Widget("Slider", "Slider", std::make_unique<SliderRenderer>())
{
    updateLook();
    setSizeDirectly(200, 16);
}

Slider::Ptr Slider::create(float minimum, float maximum)
{
    auto slider = Ptr(new Slider());
    slider->setMinimum(minimum);
    slider->setMaximum(maximum);
    return slider;
}

void Slider::setMinimum(float minimum)
{
    minimum_ = minimum;
    // Raising the maximum to the new minimum keeps the range non-empty; setValue then re-snaps and
    // re-clamps the current value.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
}

void Slider::setMaximum(float maximum)
{
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
}

void Slider::setStep(float step)
{
    step_ = std::max(step, 0.f);
    setValue(value_);
}

void Slider::setValue(float value)
{
    if (step_ > 0) {
        // Snapping counts from the minimum: minimum 0.5, step 1 and value 3.2 give 0.5 +
        // round(2.7) = 3.5. A step of 0 leaves the value free.
        value = minimum_ + std::round((value - minimum_) / step_) * step_;
    }
    // Clamping after snapping lets a maximum that is off the step grid still be reached.
    value = std::clamp(value, minimum_, maximum_);
    if (value != value_) {
        value_ = value;
        onValueChange.emit(value_);
    }
}

void Slider::updateLook()
{
    // The thumb keeps its hover look while dragging, even after the mouse leaves the widget.
    const WidgetState state{!isEnabled(), false, isMouseHovering() || dragging_, false};
    borders_ = look().getOutline("Borders");
    track_ = stateColor(look(), "TrackColor", state);
    thumb_ = stateColor(look(), "ThumbColor", state);
    borderColor_ = stateColor(look(), "BorderColor", state);
    trackTexture_ = stateTexture(look(), "TextureTrack", state);
    thumbTexture_ = stateTexture(look(), "TextureThumb", state);
}

sf::FloatRect Slider::thumbRect() const
{
    // The thumb is as wide as the track is high, a bit taller than the track,
    // and stays within the track's ends.
    const sf::Vector2f size = getSize();
    const float width = std::min(size.y, size.x);
    // Taller than the widget, so with the default 16-pixel height the thumb is 25.6 high and
    // starts 4.8 above the track.
    const float height = size.y * 1.6f;
    const float range = maximum_ - minimum_;
    const float ratio = range > 0 ? (value_ - minimum_) / range : 0.f;
    return {(size.x - width) * ratio, (size.y - height) / 2, width, height};
}

bool Slider::isMouseOnWidget(sf::Vector2f pos) const
{
    const sf::FloatRect thumb = thumbRect();
    // The thumb overhangs the track above and below, so its rectangle counts as part of the widget
    // too.
    return sf::FloatRect(getPosition(), getSize()).contains(pos) ||
           sf::FloatRect(getPosition() + sf::Vector2f(thumb.left, thumb.top), {thumb.width, thumb.height})
               .contains(pos);
}

void Slider::valueFromMouse(float x)
{
    const sf::FloatRect thumb = thumbRect();
    const float free = getSize().x - thumb.width;
    if (free <= 0) {
        return;
    }
    // The thumb centre follows the mouse: width 200 and thumb 16 leave 184 free, so x = 100 gives
    // (100 − 8) / 184 = 0.5, which is value 5 on a 0–10 range.
    const float ratio = std::clamp((x - thumb.width / 2) / free, 0.f, 1.f);
    setValue(minimum_ + ratio * (maximum_ - minimum_));
}

bool Slider::leftMousePressed(sf::Vector2f pos)
{
    Widget::leftMousePressed(pos);
    dragging_ = true;
    valueFromMouse(pos.x);
    return true;
}

void Slider::leftMouseButtonNoLongerDown()
{
    dragging_ = false;
    Widget::leftMouseButtonNoLongerDown();
}

void Slider::mouseMoved(sf::Vector2f pos)
{
    Widget::mouseMoved(pos);
    if (dragging_) {
        valueFromMouse(pos.x);
    }
}

void Slider::draw(RenderBatch& batch, sf::Vector2f origin)
{
    drawBox(batch, sf::FloatRect(origin, getSize()), borders_, borderColor_, track_, trackTexture_);
    const sf::FloatRect thumb = thumbRect();
    const sf::FloatRect placed(std::round(origin.x + thumb.left), std::round(origin.y + thumb.top), thumb.width,
                               std::round(thumb.height));
    drawBox(batch, placed, borders_, borderColor_, thumb_, thumbTexture_);
}

} // namespace ui
