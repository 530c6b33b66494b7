/*
 * A square toggle with an optional caption drawn to its right. A click on the box or its caption
 * flips the state through setChecked, which refreshes the colours and emits onChange. Colours
 * first try a theme property with a "Checked" suffix and fall back to the plain name. Without a
 * texture, the checked state is drawn as a filled inner square.
 */
#include "ui/CheckBox.hpp"

#include "ui/Look.hpp"

#include <cmath>

namespace ui {

CheckBox::CheckBox() : ClickableWidget("CheckBox", "CheckBox", std::make_unique<CheckBoxRenderer>(), true)
{
    fontChanged();
    updateLook();
    // The box is 6 px larger than the text size each way, so text size 16 gives a 22x22 box.
    setSizeDirectly(static_cast<float>(getTextSize()) + 6, static_cast<float>(getTextSize()) + 6);
}

CheckBox::Ptr CheckBox::create(const String& text)
{
    auto box = Ptr(new CheckBox());
    box->setText(text);
    return box;
}

void CheckBox::setChecked(bool checked)
{
    // Setting the current state again changes nothing and emits nothing.
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    updateLook();
    onChange.emit(checked);
}

void CheckBox::setText(const String& text)
{
    text_.setString(text);
}

void CheckBox::fontChanged()
{
    text_.setFont(getFont());
    text_.setCharacterSize(getTextSize());
}

bool CheckBox::isMouseOnWidget(sf::Vector2f pos) const
{
    // The caption to the right of the box counts as the box.
    const float textWidth = text_.getString().empty() ? 0.f : text_.getSize().x + getSize().x * 0.2f;
    // Example: a 22 px box with a 60 px caption gives a hit area 22 + 4.4 + 60 = 86.4 wide, the
    // middle term being the gap that draw leaves before the caption.
    return sf::FloatRect(getPosition(), getSize() + sf::Vector2f(textWidth, 0)).contains(pos);
}

void CheckBox::updateLook()
{
    // The pressed flag is always false here, so a checkbox never takes a pressed look.
    const WidgetState state{!isEnabled(), false, isMouseHovering(), isFocused()};
    borders_ = look().getOutline("Borders");
    const std::string checked = checked_ ? "Checked" : "";
    auto color = [&](const std::string& name) {
        // For a checked box, "BackgroundColorChecked" is used when the theme has it, otherwise
        // "BackgroundColor".
        if (!checked.empty() && look().find(name + checked)) {
            return stateColor(look(), name + checked, state);
        }
        return stateColor(look(), name, state);
    };
    background_ = color("BackgroundColor");
    borderColor_ = color("BorderColor");
    textColor_ = color("TextColor");
    checkColor_ = stateColor(look(), "CheckColor", state);
    texture_ = stateTexture(look(), checked_ ? "TextureChecked" : "TextureUnchecked", state);
}

void CheckBox::draw(RenderBatch& batch, sf::Vector2f origin)
{
    const sf::FloatRect box(origin, getSize());
    drawBox(batch, box, borders_, borderColor_, background_, texture_);
    if (checked_ && !texture_) {
        // The check mark is the box inset by a quarter of its shorter side: a 22x22 box is inset
        // by round(5.5) = 6, leaving a 10x10 square.
        const float inset = std::round(std::min(box.width, box.height) * 0.25f);
        batch.addRect(shrink(box, Outline(inset)), checkColor_);
    }
    if (!text_.getString().empty()) {
        const float left = origin.x + box.width + std::round(box.width * 0.2f);
        const float top = std::round(origin.y + (box.height - text_.getSize().y) / 2);
        text_.draw(batch, {left, top}, text_.getSize().x, textColor_, sf::Color::Transparent);
    }
}

} // namespace ui
