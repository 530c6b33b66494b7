/*
 * Keeps a TextBlock in step with the widget's font, look and size, and draws it inside a bordered,
 * padded box. The setters for text, font, look and auto-size all end in update. Under auto-size,
 * update grows the widget to fit the text; otherwise it passes the widget's inner width and height
 * to the block as wrap width and fit box. rendererChanged copies the colours, outlines and texture
 * out of the look, so draw reads only cached fields.
 */
#include "ui/Label.hpp"

#include "ui/Look.hpp"

#include <cmath>

namespace ui {

Label::Label() : ClickableWidget("Label", "Label", std::make_unique<LabelRenderer>(), false)
{
    // The font and character size are set before rendererChanged, so that the update it ends with
    // measures the text with them.
    text_.setFont(getFont());
    text_.setCharacterSize(getTextSize());
    rendererChanged();
}

Label::Ptr Label::create(const String& text)
{
    auto label = Ptr(new Label());
    label->setText(text);
    return label;
}

void Label::setText(const String& text)
{
    text_.setString(text);
    update();
}

void Label::setHorizontalAlignment(HorizontalAlignment alignment)
{
    horizontal_ = alignment;
    text_.setAlignment(alignment == HorizontalAlignment::Left     ? TextBlock::Align::Left
                       : alignment == HorizontalAlignment::Center ? TextBlock::Align::Center
                                                                  : TextBlock::Align::Right);
}

void Label::setVerticalAlignment(VerticalAlignment alignment)
{
    // Vertical alignment is applied only in draw, so nothing needs remeasuring here.
    vertical_ = alignment;
}

void Label::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    update();
}

float Label::margin() const
{
    // A little room beside the text so outlines and italics are not cut; it follows the size asked
    // for, not the size a long text shrinks to.
    const Font& font = text_.getFont();
    const unsigned size = text_.getCharacterSize();
    // For example, a line spacing of 19.2 rounds to 19, then 1.9 rounds to a margin of 2; with no
    // font, size 24 gives 2.4, which also rounds to 2.
    return std::round(std::round(font ? font.getLineSpacing(size) : static_cast<float>(size)) / 10.f);
}

void Label::fontChanged()
{
    text_.setFont(getFont());
    text_.setCharacterSize(getTextSize());
    update();
}

void Label::rendererChanged()
{
    borders_ = look().getOutline("Borders");
    padding_ = look().getOutline("Padding");
    textColor_ = look().getColor("TextColor");
    outlineColor_ = look().getColor("TextOutlineColor");
    background_ = look().getColor("BackgroundColor");
    borderColor_ = look().getColor("BorderColor");
    texture_ = look().getTexture("TextureBackground");
    text_.setBold(look().getTextStyle("TextStyle").isBold());
    const float thickness = look().getNumber("TextOutlineThickness");
    // With no outline colour the thickness is zero, so auto-size reserves no room for an outline
    // that is not drawn.
    text_.setOutlineThickness(outlineColor_.isSet() ? thickness : 0.f);
    update();
}

void Label::sizeChanged()
{
    // Only a fixed size constrains the text; under auto-size, update takes the size from the text
    // instead.
    if (!autoSize_) {
        const Outline frame = borders_ + padding_;
        // For example, width 100, borders 1+1, padding 2+2 and margin 2 give 100 - 6 - 4 = 90. The
        // minimum of 1 keeps the width away from 0, the value update uses for auto-size.
        const float width = std::max(1.f, getSize().x - frame.left - frame.right - 2 * margin());
        text_.setWrapWidth(width);
        text_.setFitBox({width, std::max(1.f, getSize().y - frame.top - frame.bottom)});
    }
}

void Label::update()
{
    const Outline frame = borders_ + padding_;
    if (autoSize_) {
        text_.setWrapWidth(0);
        text_.setFitBox({0, 0});
        const sf::Vector2f text = text_.getSize();
        const float lines = std::max<float>(1, static_cast<float>(text_.getLineCount()));
        // The outline is room the text needs: given this size, the label draws its text at full size.
        const float outline = 2 * text_.getOutlineThickness();
        // For example, text 50 wide with outline 1 and margin 2, inside a frame of 2+2, gives 50 +
        // 2 + 4 + 4 = 60. Counting at least one line keeps an empty label one line tall.
        setSizeDirectly(std::ceil(text.x + outline + 2 * margin() + frame.left + frame.right),
                        std::ceil(lines * text_.getLineSpacing() + frame.top + frame.bottom));
    } else {
        sizeChanged();
    }
}

void Label::draw(RenderBatch& batch, sf::Vector2f origin)
{
    const sf::FloatRect rect(origin, getSize());
    drawBox(batch, rect, borders_, borderColor_, background_, texture_);
    // The margin is taken off the left and right only; the vertical alignment below works within
    // the remaining height.
    const sf::FloatRect inside = shrink(shrink(rect, borders_ + padding_), Outline(margin(), 0));
    float top = inside.top;
    if (vertical_ == VerticalAlignment::Center) {
        top = std::round(inside.top + (inside.height - text_.getSize().y) / 2);
    } else if (vertical_ == VerticalAlignment::Bottom) {
        top = std::round(inside.top + inside.height - text_.getSize().y);
    }
    text_.draw(batch, {inside.left, top}, inside.width, textColor_, outlineColor_);
}

} // namespace ui
