#pragma once

#include "ui/Renderer.hpp"

#include <map>
#include <memory>
#include <string>

namespace ui {

// The looks of the widget kinds, read from a theme file:
//
//   TextColor = #3C3C3C;              // a global value
//   Button { BackgroundColor = red; Texture = "button.png" Middle(2, 2, 4, 4); }
//   ComboBox { ListBox = &ListBox; }  // a copy of an earlier section
//   Special : Button { Borders = (1, 2); }
//
// Widgets take their look from the default theme when they are created.
class Theme {
public:
    using Ptr = std::shared_ptr<Theme>;

    Theme() = default;
    // Parses the file at once; throws std::runtime_error naming the line of a
    // syntax error or an unknown property, or a file that cannot be read.
    static Ptr create(const std::string& path);

    static void setDefault(Ptr theme);
    static Ptr getDefault();

    // The look of a widget kind: the section's values, then the globals',
    // then the built-in ones.
    RendererData getRendererData(const std::string& section) const;
    // The section as written (with what it copied), without globals.
    const RendererData* getSection(const std::string& section) const;

    // The built-in look used when no default theme is set.
    static const Theme& builtIn();

private:
    friend class ThemeParser;

    RendererData globals_;
    std::map<std::string, RendererData> sections_;
};

} // namespace ui
