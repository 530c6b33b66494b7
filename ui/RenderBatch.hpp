#pragma once

#include "ui/Outline.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace ui {

class Texture;

// Collects the rectangles of a frame and draws runs that share a texture in
// one call. Clipping is done here, on the rectangles themselves, so a clipped
// container costs no extra draw call.
//
// Plain colour rectangles sample the white square that every SFML font page
// keeps at its top-left corner, so they share a draw call with text.
//
// A font page is smoothed, but glyphs are placed texel for pixel, where the
// smoothed and the nearest texel are the same colour. A run of them is drawn
// unsmoothed: on a software driver the smoothing would cost a third of the
// frame for nothing. A glyph placed between pixels or scaled keeps its run
// smoothed, so the pixels never change.
class RenderBatch {
public:
    explicit RenderBatch(sf::RenderTarget& target);
    // Gathers into a buffer the caller keeps from frame to frame, so that a
    // frame reuses the room of the last one.
    RenderBatch(sf::RenderTarget& target, std::vector<sf::Vertex>& buffer);
    RenderBatch(const RenderBatch&) = delete;
    RenderBatch& operator=(const RenderBatch&) = delete;
    ~RenderBatch();

    const sf::FloatRect& getClip() const { return clip_; }
    void setClip(const sf::FloatRect& clip) { clip_ = clip; }
    // Whether anything of the rectangle is inside the clip.
    bool isVisible(const sf::FloatRect& rect) const;

    void addRect(const sf::FloatRect& rect, sf::Color color);
    void addBorders(const sf::FloatRect& rect, const Outline& borders, sf::Color color);
    // A texture stretched or nine-sliced over the rectangle.
    void addTexture(const Texture& texture, const sf::FloatRect& rect, sf::Color tint = sf::Color::White);
    // A glyph of a font page.
    void addGlyph(const sf::Texture* page, const sf::FloatRect& rect, const sf::FloatRect& source, sf::Color color);

    void flush();
    unsigned getDrawCalls() const { return drawCalls_; }

private:
    void addQuad(const sf::Texture* texture, bool hasWhiteCorner, sf::FloatRect rect, sf::FloatRect source,
                 sf::Color color);

    sf::RenderTarget& target_;
    // Whether a unit of the view is a pixel of the target.
    bool pixelView_ = false;
    sf::FloatRect clip_;
    const sf::Texture* texture_ = nullptr;
    bool textureHasWhiteCorner_ = false;
    // Whether every quad of the run so far shows its texels one to a pixel.
    bool texelPerPixel_ = true;
    std::vector<sf::Vertex> ownVertices_;
    std::vector<sf::Vertex>& vertices_;
    unsigned drawCalls_ = 0;
};

// Clips a rectangle and its texture rectangle together; false when nothing is left.
bool clipQuad(const sf::FloatRect& clip, sf::FloatRect& rect, sf::FloatRect& source);

} // namespace ui
