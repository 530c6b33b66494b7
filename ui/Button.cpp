/*
 * A push button whose caption is a centred TextBlock. A theme change rereads the borders and
 * per-state colours, then refits the size. Until the user sets a size (autoSize_), the button
 * sizes itself around the caption; after that, the caption is shrunk into a fit box inside the
 * borders.
 */
#include "ui/Button.hpp"

#include "ui/Look.hpp"

#include <cmath>

namespace ui {

Button::Button() : ClickableWidget("Button", "Button", std::make_unique<ButtonRenderer>(), true)
{
    text_.setAlignment(TextBlock::Align::Center);
    // The font comes before the theme so that the caption is measured with its real font and
    // character size when rendererChanged computes the automatic size.
    fontChanged();
    rendererChanged();
}

Button::Ptr Button::create(const String& text)
{
    auto button = Ptr(new Button());
    button->setText(text);
    return button;
}

void Button::setText(const String& text)
{
    text_.setString(text);
    updateSize();
}

void Button::fontChanged()
{
    text_.setFont(getFont());
    text_.setCharacterSize(getTextSize());
    updateSize();
}

void Button::sizeChanged()
{
    // A caption wider than the button shrinks rather than being cut at the
    // edges, and keeps a margin of a tenth of the button's height on each side.
    const sf::FloatRect inside = shrink(sf::FloatRect({0, 0}, getSize()), borders_);
    const float margin = 0.1f * getSize().y;
    // An autosized button gets an empty fit box, since its size already follows the caption.
    // Example: a 100x30 button with 2 px borders has an inside of 96x26 and a margin of 3, so the
    // fit box is 90x26.
    text_.setFitBox(autoSize_ ? sf::Vector2f()
                              : sf::Vector2f(std::max(1.f, inside.width - 2 * margin), std::max(1.f, inside.height)));
}

void Button::updateSize()
{
    if (autoSize_) {
        // Without a size of its own the button fits its caption.
        const float line = text_.getLineSpacing();
        // Example: a caption 80 wide with line spacing 20 and 1 px borders gives round(80 + 40 +
        // 2) = 122 by round(32 + 2) = 34.
        setSizeDirectly(std::round(text_.getSize().x + 2 * line + borders_.left + borders_.right),
                        std::round(line * 1.6f + borders_.top + borders_.bottom));
    }
}

void Button::rendererChanged()
{
    borders_ = look().getOutline("Borders");
    updateLook();
    updateSize();
    // sizeChanged runs last so the fit box uses the new borders even when updateSize left the size
    // unchanged.
    sizeChanged();
}

void Button::updateLook()
{
    // Colours and texture are chosen per state (disabled, pressed, hovered, focused), and
    // stateChanged calls this again when any of these change. The outline thickness is zeroed when
    // the theme sets no outline colour.
    const WidgetState state{!isEnabled(), mouseDown_, isMouseHovering(), isFocused()};
    textColor_ = stateColor(look(), "TextColor", state);
    background_ = stateColor(look(), "BackgroundColor", state);
    borderColor_ = stateColor(look(), "BorderColor", state);
    texture_ = stateTexture(look(), "Texture", state);
    text_.setBold(stateTextStyle(look(), "TextStyle", state).isBold());
    outlineColor_ = look().getColor("TextOutlineColor");
    const float thickness = look().getNumber("TextOutlineThickness");
    text_.setOutlineThickness(outlineColor_.isSet() ? thickness : 0.f);
}

bool Button::leftMousePressed(sf::Vector2f pos)
{
    // onPress fires on every press, before any release, while onClick waits for the release; the
    // returned flag says whether the press belongs to the button.
    const bool used = ClickableWidget::leftMousePressed(pos);
    onPress.emit();
    return used;
}

void Button::draw(RenderBatch& batch, sf::Vector2f origin)
{
    const sf::FloatRect rect(origin, getSize());
    drawBox(batch, rect, borders_, borderColor_, background_, texture_);
    const sf::FloatRect inside = shrink(rect, borders_);
    const float top = std::round(inside.top + (inside.height - text_.getSize().y) / 2);
    text_.draw(batch, {inside.left, top}, inside.width, textColor_, outlineColor_);
}

} // namespace ui
