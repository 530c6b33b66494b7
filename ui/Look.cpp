/*
 * Picks a colour, texture or text style for a widget's state by trying state-suffixed property
 * names before the plain one, and draws a bordered box. The three state functions share one
 * template that builds each candidate name in a stack buffer, checks that the look has it, and
 * only then reads it with the given getter.
 */
#include "ui/Look.hpp"

#include <algorithm>

namespace ui {

namespace {

// A property name with a state suffix, put together on the stack: looks are
// read every frame, and a heap string per lookup would be most of a frame's
// allocations.
class SuffixedName {
public:
    // A name and suffix longer than the 96-character buffer leave the size at zero, so view() is
    // empty and the caller treats the property as absent.
    SuffixedName(std::string_view name, std::string_view suffix)
    {
        if (name.size() + suffix.size() > sizeof(text_)) {
            return; // no property name is that long
        }
        std::copy(name.begin(), name.end(), text_);
        std::copy(suffix.begin(), suffix.end(), text_ + name.size());
        size_ = name.size() + suffix.size();
    }
    std::string_view view() const { return {text_, size_}; }

private:
    char text_[96];
    std::size_t size_ = 0;
};

template <typename T, typename Get>
T pick(const RendererData& look, std::string_view name, const WidgetState& state, Get get)
{
    auto tryState = [&](std::string_view suffix, T& out) {
        const SuffixedName key(name, suffix);
        if (key.view().empty() || look.find(key.view()) == nullptr) {
            return false;
        }
        out = get(key.view());
        return true;
    };
    T value{};
    // A disabled widget tries only the Disabled variant, so hover or focus never restyle it;
    // without that variant it falls through to the plain name.
    if (state.disabled && tryState("Disabled", value)) {
        return value;
    }
    if (!state.disabled) {
        // Down needs hover too: with down set but hover clear, both Down and Hover are skipped,
        // and Focused or the plain name is used.
        if (state.down && state.hover && tryState("Down", value)) {
            return value;
        }
        if (state.hover && tryState("Hover", value)) {
            return value;
        }
        if (state.focused && tryState("Focused", value)) {
            return value;
        }
    }
    return get(name);
}

} // namespace

Color stateColor(const RendererData& look, std::string_view name, const WidgetState& state)
{
    return pick<Color>(look, name, state, [&](std::string_view key) { return look.getColor(key); });
}

Texture stateTexture(const RendererData& look, std::string_view name, const WidgetState& state)
{
    return pick<Texture>(look, name, state, [&](std::string_view key) { return look.getTexture(key); });
}

TextStyle stateTextStyle(const RendererData& look, std::string_view name, const WidgetState& state)
{
    return pick<TextStyle>(look, name, state, [&](std::string_view key) { return look.getTextStyle(key); });
}

void drawBox(RenderBatch& batch, const sf::FloatRect& rect, const Outline& borders, const Color& borderColor,
             const Color& background, const Texture& texture)
{
    batch.addBorders(rect, borders, borderColor);
    // The fill covers only the area inside the borders; shrink clamps width and height at zero
    // when the borders are wider than the box.
    const sf::FloatRect inside = shrink(rect, borders);
    if (texture) {
        batch.addTexture(texture, inside);
    } else {
        batch.addRect(inside, background);
    }
}

} // namespace ui
