/*
 * Reads typed values from the property map of a look, merges looks, and stores the look of a
 * widget. Every getter goes through find and std::get_if, so a missing name and a value of another
 * type both give the default or the fallback.
 */
#include "ui/Renderer.hpp"

#include "ui/Widget.hpp"

namespace ui {

namespace {

template <typename T> const T* get(const RendererData& data, std::string_view name)
{
    const Property* property = data.find(name);
    return property ? std::get_if<T>(property) : nullptr;
}

} // namespace

const Property* RendererData::find(std::string_view name) const
{
    const auto found = properties.find(name);
    return found == properties.end() ? nullptr : &found->second;
}

Color RendererData::getColor(std::string_view name) const
{
    const Color* value = get<Color>(*this, name);
    return value ? *value : Color();
}

Outline RendererData::getOutline(std::string_view name) const
{
    if (const Outline* value = get<Outline>(*this, name)) {
        return *value;
    }
    // A plain number is accepted as the same width on all four sides, so Borders set to 2 reads as
    // Outline(2).
    const float* number = get<float>(*this, name);
    return number ? Outline(*number) : Outline();
}

Texture RendererData::getTexture(std::string_view name) const
{
    const Texture* value = get<Texture>(*this, name);
    return value ? *value : Texture();
}

float RendererData::getNumber(std::string_view name, float fallback) const
{
    const float* value = get<float>(*this, name);
    return value ? *value : fallback;
}

bool RendererData::getBool(std::string_view name, bool fallback) const
{
    const bool* value = get<bool>(*this, name);
    return value ? *value : fallback;
}

TextStyle RendererData::getTextStyle(std::string_view name) const
{
    const TextStyle* value = get<TextStyle>(*this, name);
    return value ? *value : TextStyle();
}

std::shared_ptr<RendererData> RendererData::getSection(std::string_view name) const
{
    const auto* value = get<std::shared_ptr<RendererData>>(*this, name);
    return value ? *value : nullptr;
}

void RendererData::fillFrom(const RendererData& other)
{
    for (const auto& [name, value] : other.properties) {
        auto found = properties.find(name);
        // A name that this data already has is kept, whatever type the other data holds for it.
        if (found == properties.end()) {
            properties.emplace(name, value);
            continue;
        }
        auto* mine = std::get_if<std::shared_ptr<RendererData>>(&found->second);
        const auto* theirs = std::get_if<std::shared_ptr<RendererData>>(&value);
        if (mine && theirs && *mine && *theirs) {
            // The section is copied before it is filled, so any other data sharing the old pointer
            // is left as it was.
            auto merged = std::make_shared<RendererData>(**mine);
            merged->fillFrom(**theirs);
            *mine = std::move(merged);
        }
    }
}

void WidgetRenderer::setProperty(const std::string& name, Property value)
{
    data_.properties[name] = std::move(value);
    // The owner re-reads its cached look; before attach there is no owner, and the value is only
    // stored.
    if (owner_) {
        owner_->rendererChanged();
    }
}

void WidgetRenderer::attach(Widget* owner, RendererData data)
{
    owner_ = owner;
    // This does not notify the owner; its rendererChanged has to be called for it to pick up the
    // new data.
    data_ = std::move(data);
}

} // namespace ui
