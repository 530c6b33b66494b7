#pragma once

#include "ui/Font.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

namespace ui {

class RenderBatch;

// A piece of text that a widget keeps: it is measured when it changes and its
// glyph rectangles are built once, on the first draw after a change, so a
// frame only copies them into the batch.
class TextBlock {
public:
    enum class Align { Left, Center, Right };

    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }
    void setFont(const Font& font);
    const Font& getFont() const { return font_; }
    void setCharacterSize(unsigned size);
    // The size asked for; the text is drawn at getShownCharacterSize().
    unsigned getCharacterSize() const { return size_; }
    unsigned getShownCharacterSize() const { return shown_; }
    float getShownShare() const
    {
        return shown_ < size_ ? static_cast<float>(shown_) / static_cast<float>(size_) : 1.f;
    }
    // Text that does not fit this box (outline included) is drawn at the largest smaller size that
    // fits, never above the size asked for; 0 on an axis sets no limit there.
    void setFitBox(sf::Vector2f box);
    void setBold(bool bold);
    void setOutlineThickness(float thickness);
    float getOutlineThickness() const { return outline_; }
    // Lines longer than this are broken between words; 0 breaks only at '\n'.
    void setWrapWidth(float width);
    void setAlignment(Align align);

    // Width of the longest line, height of all lines, at the shown size.
    sf::Vector2f getSize() const { return size2d_; }
    float getLineSpacing() const;
    std::size_t getLineCount() const { return lines_.size(); }

    // Draws with the top-left of the first line at the position; lines are
    // aligned inside the given width.
    void draw(RenderBatch& batch, sf::Vector2f position, float width, sf::Color color, sf::Color outlineColor);
    // The rectangle the glyphs of the last draw covered; empty before the first draw.
    sf::FloatRect getDrawnBounds() const { return drawn_; }

private:
    struct Line {
        std::u32string text;
        float width = 0;
    };
    struct Quad {
        sf::FloatRect rect;
        sf::FloatRect source;
        bool outline = false;
    };

    void measure();
    void layoutLines();
    bool fits() const;
    float lineWidth(const std::u32string& text) const;
    void build(float width);

    std::string text_;
    std::u32string codePoints_;
    Font font_;
    unsigned size_ = 13;
    unsigned shown_ = 13;
    sf::Vector2f fitBox_;
    bool bold_ = false;
    float outline_ = 0;
    float wrapWidth_ = 0;
    Align align_ = Align::Left;

    std::vector<Line> lines_;
    sf::Vector2f size2d_;
    std::vector<Quad> quads_;
    bool quadsValid_ = false;
    float builtWidth_ = -1;
    sf::FloatRect drawn_;
};

} // namespace ui
