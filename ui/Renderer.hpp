/*
 * Defines a look as a map from property names to a variant of typed values, the object through
 * which each widget owns one, and accessor classes for each kind of widget. A setter generated by
 * the macros stores its value under its own name through setProperty, which tells the owning
 * widget to re-read its look. The matching getter reads the same name back and gets a default when
 * the name is absent or holds another type. Derived renderers only add names, so a PanelRenderer
 * also has GroupRenderer's Padding.
 */
#pragma once

#include "ui/Color.hpp"
#include "ui/Outline.hpp"
#include "ui/Texture.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace ui {

class Widget;
// Declared ahead because Property holds a std::shared_ptr to it, which an incomplete type allows.
struct RendererData;

// A text style as sf::Text::Style bits.
struct TextStyle {
    // Each value is a single bit, so styles combine with |: bold | italic is 3.
    static constexpr unsigned regular = 0;
    static constexpr unsigned bold = 1;
    static constexpr unsigned italic = 2;
    static constexpr unsigned underlined = 4;
    static constexpr unsigned strikeThrough = 8;

    unsigned style = regular;
    // Tests the bold bit only, so a style of 3 is bold too.
    bool isBold() const { return (style & bold) != 0; }
    bool operator==(const TextStyle&) const = default;
};

// One look property: a colour, an outline, a texture, a number, a flag, a
// text style, or a nested look (such as a combo box's list).
using Property =
    std::variant<std::monostate, Color, Outline, Texture, float, bool, TextStyle, std::shared_ptr<RendererData>>;

struct RendererData {
    // Transparent lookup: a name is found without making a string of it.
    std::map<std::string, Property, std::less<>> properties;

    // The returned pointer points into the map and stays valid while that name is not erased;
    // std::map keeps its nodes in place on insertion.
    const Property* find(std::string_view name) const;
    Color getColor(std::string_view name) const;
    // Also takes a float property as the same width on every side.
    Outline getOutline(std::string_view name) const;
    Texture getTexture(std::string_view name) const;
    // Unlike the other getters, these take the value to return when the name is missing or holds
    // another type.
    float getNumber(std::string_view name, float fallback = 0) const;
    bool getBool(std::string_view name, bool fallback = false) const;
    TextStyle getTextStyle(std::string_view name) const;
    // Null when absent; the section is shared, not copied.
    std::shared_ptr<RendererData> getSection(std::string_view name) const;

    // Values of the other data that this one lacks (nested looks merged too).
    void fillFrom(const RendererData& other);
};

// The look of one widget. Every widget owns its own copy, so changing it
// changes that widget only.
class WidgetRenderer {
public:
    WidgetRenderer() = default;
    virtual ~WidgetRenderer() = default;
    // Not copyable: a renderer points back at a single owner.
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    // Replaces any value of that name, whatever its type, then notifies the owner.
    void setProperty(const std::string& name, Property value);
    // Null when the name is missing; a pointer that is kept sees later values set under the same
    // name.
    const Property* getProperty(const std::string& name) const { return data_.find(name); }
    const RendererData& getData() const { return data_; }

    // For the owning widget.
    void attach(Widget* owner, RendererData data);

protected:
    // These take C strings because the macros pass stringized names; they read through the data's
    // getters with those getters' defaults, 0 for a number.
    Color color(const char* name) const { return data_.getColor(name); }
    Outline outline(const char* name) const { return data_.getOutline(name); }
    Texture texture(const char* name) const { return data_.getTexture(name); }
    float number(const char* name) const { return data_.getNumber(name); }

private:
    // Null until attach; until then setProperty stores without notifying.
    Widget* owner_ = nullptr;
    RendererData data_;
};

// Generates setName and getName for one colour, keyed by the stringized name:
// UI_RENDERER_COLOR(BorderColor) writes and reads "BorderColor", the key that
// Panel::rendererChanged reads.
#define UI_RENDERER_COLOR(Name)                                                                                        \
    void set##Name(const Color& value)                                                                                 \
    {                                                                                                                  \
        setProperty(#Name, value);                                                                                     \
    }                                                                                                                  \
    Color get##Name() const                                                                                            \
    {                                                                                                                  \
        return color(#Name);                                                                                           \
    }
// The setter stores an Outline, but the getter also reads a plain number stored under the name as
// equal sides.
#define UI_RENDERER_OUTLINE(Name)                                                                                      \
    void set##Name(const Outline& value)                                                                               \
    {                                                                                                                  \
        setProperty(#Name, value);                                                                                     \
    }                                                                                                                  \
    Outline get##Name() const                                                                                          \
    {                                                                                                                  \
        return outline(#Name);                                                                                         \
    }
// The getter gives a default-made Texture when the name is absent.
#define UI_RENDERER_TEXTURE(Name)                                                                                      \
    void set##Name(const Texture& value)                                                                               \
    {                                                                                                                  \
        setProperty(#Name, value);                                                                                     \
    }                                                                                                                  \
    Texture get##Name() const                                                                                          \
    {                                                                                                                  \
        return texture(#Name);                                                                                         \
    }
// The getter gives 0 when the name is absent or does not hold a number.
#define UI_RENDERER_NUMBER(Name)                                                                                       \
    void set##Name(float value)                                                                                        \
    {                                                                                                                  \
        setProperty(#Name, value);                                                                                     \
    }                                                                                                                  \
    float get##Name() const                                                                                            \
    {                                                                                                                  \
        return number(#Name);                                                                                          \
    }
// Defines a setter only; it wraps the bits in a TextStyle, which getTextStyle and stateTextStyle
// read back.
#define UI_RENDERER_STYLE(Name)                                                                                        \
    void set##Name(unsigned value)                                                                                     \
    {                                                                                                                  \
        setProperty(#Name, TextStyle{value});                                                                          \
    }

// The Hover, Down, Disabled and Focused suffixes match the ones the state functions try. With down
// and hover set, BackgroundColor resolves to BackgroundColorDown when that is set, otherwise to
// BackgroundColorHover, then to the Focused variant if the widget is focused, then to
// BackgroundColor.
class ButtonRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_COLOR(TextColor)
    UI_RENDERER_COLOR(TextColorHover)
    UI_RENDERER_COLOR(TextColorDown)
    UI_RENDERER_COLOR(TextColorDisabled)
    UI_RENDERER_COLOR(TextColorFocused)
    UI_RENDERER_COLOR(BackgroundColor)
    UI_RENDERER_COLOR(BackgroundColorHover)
    UI_RENDERER_COLOR(BackgroundColorDown)
    UI_RENDERER_COLOR(BackgroundColorDisabled)
    UI_RENDERER_COLOR(BackgroundColorFocused)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_COLOR(BorderColorHover)
    UI_RENDERER_COLOR(BorderColorDown)
    UI_RENDERER_COLOR(BorderColorDisabled)
    UI_RENDERER_COLOR(BorderColorFocused)
    UI_RENDERER_TEXTURE(Texture)
    UI_RENDERER_TEXTURE(TextureHover)
    UI_RENDERER_TEXTURE(TextureDown)
    UI_RENDERER_TEXTURE(TextureDisabled)
    UI_RENDERER_TEXTURE(TextureFocused)
    UI_RENDERER_STYLE(TextStyle)
    UI_RENDERER_COLOR(TextOutlineColor)
    UI_RENDERER_NUMBER(TextOutlineThickness)
};

// One look for every state: no suffixed names.
class LabelRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_OUTLINE(Padding)
    UI_RENDERER_COLOR(TextColor)
    UI_RENDERER_COLOR(BackgroundColor)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_TEXTURE(TextureBackground)
    UI_RENDERER_STYLE(TextStyle)
    UI_RENDERER_COLOR(TextOutlineColor)
    UI_RENDERER_NUMBER(TextOutlineThickness)
};

// Padding only; panels and box layouts inherit it and add their own names.
class GroupRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Padding)
};

class BoxLayoutRenderer : public GroupRenderer {
public:
    UI_RENDERER_NUMBER(SpaceBetweenWidgets)
};

// Its names are the ones Panel::rendererChanged reads, with Padding inherited from GroupRenderer.
class PanelRenderer : public GroupRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_COLOR(BackgroundColor)
    UI_RENDERER_TEXTURE(TextureBackground)
};

class ScrollablePanelRenderer : public PanelRenderer {
public:
    UI_RENDERER_NUMBER(ScrollbarWidth)
};

// Only Hover variants have accessors here.
class CheckBoxRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_COLOR(TextColor)
    UI_RENDERER_COLOR(BackgroundColor)
    UI_RENDERER_COLOR(BackgroundColorHover)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_COLOR(BorderColorHover)
    UI_RENDERER_COLOR(CheckColor)
    UI_RENDERER_COLOR(CheckColorHover)
    UI_RENDERER_TEXTURE(TextureUnchecked)
    UI_RENDERER_TEXTURE(TextureChecked)
};

class ComboBoxRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_OUTLINE(Padding)
    UI_RENDERER_COLOR(TextColor)
    UI_RENDERER_COLOR(BackgroundColor)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_COLOR(ArrowColor)
    UI_RENDERER_COLOR(ArrowBackgroundColor)
    UI_RENDERER_TEXTURE(TextureBackground)
};

class SliderRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_COLOR(TrackColor)
    UI_RENDERER_COLOR(TrackColorHover)
    UI_RENDERER_COLOR(ThumbColor)
    UI_RENDERER_COLOR(ThumbColorHover)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_TEXTURE(TextureTrack)
    UI_RENDERER_TEXTURE(TextureThumb)
};

// The Selected names put the word first, so the state functions never reach them from TextColor or
// BackgroundColor.
class TabsRenderer : public WidgetRenderer {
public:
    UI_RENDERER_OUTLINE(Borders)
    UI_RENDERER_COLOR(BackgroundColor)
    UI_RENDERER_COLOR(BackgroundColorHover)
    UI_RENDERER_COLOR(SelectedBackgroundColor)
    UI_RENDERER_COLOR(TextColor)
    UI_RENDERER_COLOR(TextColorHover)
    UI_RENDERER_COLOR(SelectedTextColor)
    UI_RENDERER_COLOR(BorderColor)
    UI_RENDERER_TEXTURE(TextureTab)
    UI_RENDERER_TEXTURE(TextureSelectedTab)
};

// The macro with Name Color gives setColor and getColor, keyed "Color".
class SeparatorLineRenderer : public WidgetRenderer {
public:
    UI_RENDERER_COLOR(Color)
};

#undef UI_RENDERER_COLOR
#undef UI_RENDERER_OUTLINE
#undef UI_RENDERER_TEXTURE
#undef UI_RENDERER_NUMBER
#undef UI_RENDERER_STYLE

} // namespace ui
