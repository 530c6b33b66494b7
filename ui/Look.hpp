#pragma once

#include "ui/RenderBatch.hpp"
#include "ui/Renderer.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <string_view>

namespace ui {

// The state a per-state look property is chosen for.
struct WidgetState {
    bool disabled = false;
    bool down = false;
    bool hover = false;
    bool focused = false;
};

// The first of Name+Disabled, Name+Down, Name+Hover, Name+Focused, Name that
// the look has, for the state.
Color stateColor(const RendererData& look, std::string_view name, const WidgetState& state);
Texture stateTexture(const RendererData& look, std::string_view name, const WidgetState& state);
TextStyle stateTextStyle(const RendererData& look, std::string_view name, const WidgetState& state);

// Borders, then the texture (replacing the colour) or the background colour.
void drawBox(RenderBatch& batch, const sf::FloatRect& rect, const Outline& borders, const Color& borderColor,
             const Color& background, const Texture& texture);

inline sf::FloatRect shrink(const sf::FloatRect& rect, const Outline& by)
{
    return {rect.left + by.left, rect.top + by.top, std::max(0.f, rect.width - by.left - by.right),
            std::max(0.f, rect.height - by.top - by.bottom)};
}

} // namespace ui
