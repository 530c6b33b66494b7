#include "ui/Look.hpp"

namespace ui {

namespace {

template <typename T, typename Get>
T pick(const RendererData& look, const std::string& name, const WidgetState& state, Get get)
{
    auto has = [&](const std::string& key) { return look.find(key) != nullptr; };
    if (state.disabled && has(name + "Disabled")) {
        return get(name + "Disabled");
    }
    if (!state.disabled) {
        if (state.down && state.hover && has(name + "Down")) {
            return get(name + "Down");
        }
        if (state.hover && has(name + "Hover")) {
            return get(name + "Hover");
        }
        if (state.focused && has(name + "Focused")) {
            return get(name + "Focused");
        }
    }
    return get(name);
}

} // namespace

Color stateColor(const RendererData& look, const std::string& name, const WidgetState& state)
{
    return pick<Color>(look, name, state, [&](const std::string& key) { return look.getColor(key); });
}

Texture stateTexture(const RendererData& look, const std::string& name, const WidgetState& state)
{
    return pick<Texture>(look, name, state, [&](const std::string& key) { return look.getTexture(key); });
}

TextStyle stateTextStyle(const RendererData& look, const std::string& name, const WidgetState& state)
{
    return pick<TextStyle>(look, name, state, [&](const std::string& key) { return look.getTextStyle(key); });
}

void drawBox(RenderBatch& batch, const sf::FloatRect& rect, const Outline& borders, const Color& borderColor,
             const Color& background, const Texture& texture)
{
    batch.addBorders(rect, borders, borderColor);
    const sf::FloatRect inside = shrink(rect, borders);
    if (texture) {
        batch.addTexture(texture, inside);
    } else {
        batch.addRect(inside, background);
    }
}

} // namespace ui
