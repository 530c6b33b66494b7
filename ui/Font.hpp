#pragma once

#include <SFML/Graphics/Font.hpp>

#include <memory>
#include <string>

namespace ui {

// A TrueType font shared by the widgets. Copies share the loaded face.
//
// Text is measured with FreeType directly, so sizing labels works without a
// display; the glyph pictures come from the sf::Font when text is drawn.
class Font {
public:
    Font() = default;
    // Throws std::runtime_error when the file cannot be read as a font.
    Font(const std::string& path);
    Font(const char* path);

    // DejaVu Sans, used when no font was given at all. Null when it is missing.
    static Font getFallback();
    // The font of widgets that are not in a Gui (the Gui's font sets it).
    static void setGlobalFont(const Font& font);
    static Font getGlobalFont();

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Font& other) const { return data_ == other.data_; }

    const std::string& getId() const;
    // The face for drawing glyphs; needs a display once glyphs are requested.
    const sf::Font* getBackendFont() const;

    float getAdvance(char32_t codePoint, unsigned characterSize, bool bold) const;
    float getKerning(char32_t first, char32_t second, unsigned characterSize) const;
    float getLineSpacing(unsigned characterSize) const;
    // Distance from the top of a line to its baseline.
    float getAscent(unsigned characterSize) const;

    struct Data;

private:
    std::shared_ptr<Data> data_;
};

} // namespace ui
