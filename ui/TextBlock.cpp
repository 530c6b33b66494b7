/*
 * Keeps one piece of UTF-8 text as code points and turns it into lines and glyph rectangles for
 * drawing. Each setter that affects size calls measure, which lays out lines at the requested size
 * and, if a fit box is exceeded, searches for the largest smaller size that fits. Layout splits at
 * line breaks and optionally wraps at spaces. build turns the lines into quads for the current
 * alignment and width, and draw rebuilds them only when they are stale before copying them into
 * the batch and recording the covered bounds.
 */
#include "ui/TextBlock.hpp"

#include "ui/RenderBatch.hpp"

#include <SFML/System/String.hpp>

#include <algorithm>
#include <cmath>

namespace ui {

void TextBlock::setString(const std::string& utf8)
{
    // Setting the same text again skips the decode and the re-measure.
    if (utf8 == text_) {
        return;
    }
    text_ = utf8;
    // SFML's UTF-8 decoder turns the bytes into code points, so widths and glyphs go per
    // character, not per byte.
    const sf::String decoded = sf::String::fromUtf8(utf8.begin(), utf8.end());
    codePoints_.assign(decoded.begin(), decoded.end());
    measure();
}

void TextBlock::setFont(const Font& font)
{
    if (!(font == font_)) {
        font_ = font;
        measure();
    }
}

void TextBlock::setCharacterSize(unsigned size)
{
    if (size != size_) {
        size_ = size;
        measure();
    }
}

void TextBlock::setBold(bool bold)
{
    if (bold != bold_) {
        bold_ = bold;
        measure();
    }
}

void TextBlock::setOutlineThickness(float thickness)
{
    if (thickness != outline_) {
        outline_ = thickness;
        measure(); // the outline takes room in the fit box
    }
}

void TextBlock::setFitBox(sf::Vector2f box)
{
    if (box != fitBox_) {
        fitBox_ = box;
        measure();
    }
}

void TextBlock::setWrapWidth(float width)
{
    if (width != wrapWidth_) {
        wrapWidth_ = width;
        measure();
    }
}

void TextBlock::setAlignment(Align align)
{
    if (align != align_) {
        align_ = align;
        // Alignment changes neither line breaks nor size, so only the quads are rebuilt and
        // nothing is re-measured.
        quadsValid_ = false;
    }
}

float TextBlock::getLineSpacing() const
{
    // Without a font the spacing falls back to the shown size in pixels.
    return font_ ? std::round(font_.getLineSpacing(shown_)) : static_cast<float>(shown_);
}

float TextBlock::lineWidth(const std::u32string& text) const
{
    float width = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        // Kerning is taken against the previous character, 0 for the first, then the advance; this
        // matches the steps build takes.
        width += font_.getKerning(previous, c, shown_) + font_.getAdvance(c, shown_, bold_);
        previous = c;
    }
    return width;
}

bool TextBlock::fits() const
{
    // The outline counts twice across the width but not in the height; a box value of 0 or less
    // ignores that axis.
    return (fitBox_.x <= 0 || size2d_.x + 2 * outline_ <= fitBox_.x) && (fitBox_.y <= 0 || size2d_.y <= fitBox_.y);
}

void TextBlock::measure()
{
    quadsValid_ = false;
    shown_ = size_;
    layoutLines();
    // Without a font or at size 1 the text cannot shrink, so it is left at the requested size even
    // if it overflows.
    if (fits() || !font_ || size_ <= 1) {
        return;
    }
    // Smaller text never takes more room, so the largest size that fits is found by halving.
    unsigned low = 1;
    unsigned high = size_ - 1;
    unsigned best = 1;
    while (low <= high) {
        // Example: size 20 overflows, so the search starts on 1–19; if 10 fits it tries 15, and so
        // on up to the largest fitting size. Sizes that never fit leave best at 1.
        shown_ = low + (high - low) / 2;
        layoutLines();
        if (fits()) {
            best = shown_;
            low = shown_ + 1;
        } else {
            high = shown_ - 1;
        }
    }
    shown_ = best;
    // Lays out again because the last size tried in the loop may have been one that failed.
    layoutLines();
}

void TextBlock::layoutLines()
{
    lines_.clear();
    std::u32string paragraph;
    auto addParagraph = [&](const std::u32string& text) {
        if (wrapWidth_ <= 0 || lineWidth(text) <= wrapWidth_) {
            lines_.push_back({text, lineWidth(text)});
            return;
        }
        // Greedy word wrap; a word longer than the width keeps a line of its own.
        std::u32string line;
        std::size_t start = 0;
        // The <= bound still handles the word after a final space, so a trailing space becomes an
        // empty last word.
        while (start <= text.size()) {
            std::size_t end = text.find(U' ', start);
            if (end == std::u32string::npos) {
                end = text.size();
            }
            const std::u32string word = text.substr(start, end - start);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // The first word on a line is always taken, which is what gives an over-long word its
            // own line.
            if (!line.empty() && lineWidth(candidate) > wrapWidth_) {
                lines_.push_back({line, lineWidth(line)});
                line = word;
            } else {
                line = candidate;
            }
            start = end + 1;
        }
        lines_.push_back({line, lineWidth(line)});
    };
    for (char32_t c : codePoints_) {
        if (c == U'\n') {
            addParagraph(paragraph);
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph += c;
        }
    }
    addParagraph(paragraph);
    // Empty text would otherwise leave one empty line; clearing it makes the size zero and makes
    // draw do nothing.
    if (codePoints_.empty()) {
        lines_.clear();
    }
    float widest = 0;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
    }
    size2d_ = {widest, static_cast<float>(lines_.size()) * getLineSpacing()};
}

void TextBlock::build(float width)
{
    quads_.clear();
    quadsValid_ = true;
    builtWidth_ = width;
    const sf::Font* font = font_.getBackendFont();
    if (!font) {
        return;
    }
    const float spacing = getLineSpacing();
    const float ascent = std::round(font_.getAscent(shown_));
    // The outline pass runs first, so fill glyphs are added after their outlines and cover them.
    for (int pass = outline_ > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool outline = pass == 0;
        float top = 0;
        for (const Line& line : lines_) {
            float x = 0;
            if (align_ == Align::Center) {
                // A 41-wide line centred in 100 starts at round(29.5) = 30, so glyphs sit on whole
                // pixels.
                x = std::round((width - line.width) / 2);
            } else if (align_ == Align::Right) {
                x = std::round(width - line.width);
            }
            // The rounded ascent puts the first line's baseline that far below the top; each later
            // line moves down one line spacing.
            const float baseline = top + ascent;
            char32_t previous = 0;
            for (char32_t c : line.text) {
                x += font_.getKerning(previous, c, shown_);
                previous = c;
                const sf::Glyph& glyph = font->getGlyph(c, shown_, bold_, outline ? outline_ : 0.f);
                // Glyphs with no picture, such as spaces, add no quad but still advance the pen.
                if (glyph.bounds.width > 0 && glyph.bounds.height > 0) {
                    // An outline glyph keeps the bearing of the plain one but its picture
                    // reaches the thickness further out on every side.
                    const float shift = outline ? outline_ : 0.f;
                    quads_.push_back({sf::FloatRect(x + glyph.bounds.left - shift, baseline + glyph.bounds.top - shift,
                                                    glyph.bounds.width, glyph.bounds.height),
                                      sf::FloatRect(glyph.textureRect), outline});
                }
                x += font_.getAdvance(c, shown_, bold_);
            }
            top += spacing;
        }
    }
}

void TextBlock::draw(RenderBatch& batch, sf::Vector2f position, float width, sf::Color color, sf::Color outlineColor)
{
    drawn_ = {};
    if (lines_.empty() || !font_) {
        return;
    }
    // Left-aligned quads do not depend on the width, so only centred or right-aligned text is
    // rebuilt when the width changes.
    if (!quadsValid_ || (align_ != Align::Left && width != builtWidth_)) {
        build(width);
    }
    const sf::Texture* page = &font_.getBackendFont()->getTexture(shown_);
    for (const Quad& quad : quads_) {
        const sf::Color c = quad.outline ? outlineColor : color;
        // A fully transparent colour skips those quads, and they are left out of the drawn bounds
        // too.
        if (c.a == 0) {
            continue;
        }
        const sf::FloatRect placed(quad.rect.left + position.x, quad.rect.top + position.y, quad.rect.width,
                                   quad.rect.height);
        // A zero width marks the bounds as still empty, so the first drawn quad starts them and
        // later ones grow their union.
        if (drawn_.width <= 0) {
            drawn_ = placed;
        } else {
            const float right = std::max(drawn_.left + drawn_.width, placed.left + placed.width);
            const float bottom = std::max(drawn_.top + drawn_.height, placed.top + placed.height);
            drawn_.left = std::min(drawn_.left, placed.left);
            drawn_.top = std::min(drawn_.top, placed.top);
            drawn_.width = right - drawn_.left;
            drawn_.height = bottom - drawn_.top;
        }
        batch.addGlyph(page, placed, quad.source, c);
    }
}

} // namespace ui
