/*
 * Gathers clipped quads into a vertex buffer and draws each run that shares a texture in one call.
 * Every add call ends in addQuad, which clips the quad and its texture rectangle together, decides
 * whether the current run can take the quad's texture, and flushes the run otherwise. flush draws
 * the run, unsmoothing a font page when every quad is texel for pixel on a pixel view, and then
 * resets the run state; the destructor flushes what is left.
 */
#include "ui/RenderBatch.hpp"

#include "ui/Texture.hpp"

#include <SFML/Graphics/RenderStates.hpp>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Centre of the white square of a font page.
const sf::Vector2f whiteCorner(1.f, 1.f);

// Whether the quad shows its texels one to a pixel, each on a whole pixel;
// a source of no size (a plain colour) shows one colour anywhere.
bool isTexelPerPixel(const sf::FloatRect& rect, const sf::FloatRect& source)
{
    if (source.width == 0 && source.height == 0) {
        return true;
    }
    const float dx = rect.left - source.left;
    const float dy = rect.top - source.top;
    // The sizes must match, and the offset between screen and texel position must be a whole
    // number: rect (10.5, 4, 8, 12) over source (32, 0, 8, 12) gives dx -21.5 and fails.
    return rect.width == source.width && rect.height == source.height && dx == std::round(dx) && dy == std::round(dy);
}

} // namespace

bool clipQuad(const sf::FloatRect& clip, sf::FloatRect& rect, sf::FloatRect& source)
{
    const float left = std::max(rect.left, clip.left);
    const float top = std::max(rect.top, clip.top);
    const float right = std::min(rect.left + rect.width, clip.left + clip.width);
    const float bottom = std::min(rect.top + rect.height, clip.top + clip.height);
    // An empty overlap, or a rect with no width or height, is dropped before its size is divided
    // by.
    if (right <= left || bottom <= top || rect.width <= 0 || rect.height <= 0) {
        return false;
    }
    // Texels per unit: rect (0, 0, 100, 50) with source (0, 0, 200, 100), clipped to (50, 0, 100,
    // 100), gives scale 2, source (100, 0, 100, 100) and rect (50, 0, 50, 50).
    const float scaleX = source.width / rect.width;
    const float scaleY = source.height / rect.height;
    source = sf::FloatRect(source.left + (left - rect.left) * scaleX, source.top + (top - rect.top) * scaleY,
                           (right - left) * scaleX, (bottom - top) * scaleY);
    rect = sf::FloatRect(left, top, right - left, bottom - top);
    return true;
}

// ownVertices_ is declared before vertices_, so it is constructed by the time the target
// constructor's body clears it through the reference.
RenderBatch::RenderBatch(sf::RenderTarget& target) : RenderBatch(target, ownVertices_) {}

RenderBatch::RenderBatch(sf::RenderTarget& target, std::vector<sf::Vertex>& buffer) : target_(target), vertices_(buffer)
{
    const sf::View& view = target.getView();
    const sf::Vector2f size = view.getSize();
    clip_ = sf::FloatRect(0, 0, size.x, size.y);
    // True only for an unrotated, full-window view whose size matches the target and whose centre
    // is half that size, so one view unit is one pixel.
    pixelView_ = view.getRotation() == 0 && view.getViewport() == sf::FloatRect(0, 0, 1, 1) &&
                 size == sf::Vector2f(target.getSize()) && view.getCenter() == size / 2.f;
    vertices_.clear();
}

RenderBatch::~RenderBatch()
{
    flush();
}

bool RenderBatch::isVisible(const sf::FloatRect& rect) const
{
    return rect.left < clip_.left + clip_.width && rect.left + rect.width > clip_.left &&
           rect.top < clip_.top + clip_.height && rect.top + rect.height > clip_.top;
}

void RenderBatch::addRect(const sf::FloatRect& rect, sf::Color color)
{
    if (color.a == 0) {
        return;
    }
    // The zero-size source pins all four vertices to the white-corner texel.
    addQuad(nullptr, false, rect, sf::FloatRect(whiteCorner, {0, 0}), color);
}

void RenderBatch::addBorders(const sf::FloatRect& r, const Outline& b, sf::Color color)
{
    if (color.a == 0 || (b.left <= 0 && b.top <= 0 && b.right <= 0 && b.bottom <= 0)) {
        return;
    }
    // The top and bottom strips span the full width and the sides fill between them, so each
    // corner is covered once. With r (0, 0, 100, 40) and 2 on each side, the strips are (0, 0,
    // 100, 2), (0, 38, 100, 2), (0, 2, 2, 36) and (98, 2, 2, 36).
    addRect({r.left, r.top, r.width, b.top}, color);
    addRect({r.left, r.top + r.height - b.bottom, r.width, b.bottom}, color);
    addRect({r.left, r.top + b.top, b.left, r.height - b.top - b.bottom}, color);
    addRect({r.left + r.width - b.right, r.top + b.top, b.right, r.height - b.top - b.bottom}, color);
}

void RenderBatch::addTexture(const Texture& texture, const sf::FloatRect& rect, sf::Color tint)
{
    // A fully transparent picture or tint changes no pixel.
    if (!texture || tint.a == 0 || texture.isFullyTransparent() || !isVisible(rect)) {
        return;
    }
    const sf::Texture* backend = texture.getBackendTexture();
    if (!backend) {
        return;
    }
    // Each piece is its own quad with its own part of the image; none has a white corner, so a
    // plain rectangle added after them flushes the run.
    for (const TexturePiece& piece : sliceTexture(rect, texture.getImageSize(), texture.getMiddleRect())) {
        addQuad(backend, false, piece.target, piece.source, tint);
    }
}

void RenderBatch::addGlyph(const sf::Texture* page, const sf::FloatRect& rect, const sf::FloatRect& source,
                           sf::Color color)
{
    if (color.a == 0) {
        return;
    }
    addQuad(page, true, rect, source, color);
}

void RenderBatch::addQuad(const sf::Texture* texture, bool hasWhiteCorner, sf::FloatRect rect, sf::FloatRect source,
                          sf::Color color)
{
    if (!clipQuad(clip_, rect, source)) {
        return;
    }
    if (!texture) {
        // A plain rectangle: any texture with a white corner will do.
        if (texture_ && !textureHasWhiteCorner_) {
            flush();
        }
    } else if (texture != texture_) {
        // Plain rectangles gathered so far may adopt a font page.
        const bool onlyPlain = texture_ == nullptr;
        // Only an all-plain or empty run joined by a font page keeps its vertices; any other
        // change of texture draws the run first.
        if (!(onlyPlain && hasWhiteCorner)) {
            flush();
        }
        texture_ = texture;
        textureHasWhiteCorner_ = hasWhiteCorner;
    }
    texelPerPixel_ = texelPerPixel_ && isTexelPerPixel(rect, source);
    const sf::Vector2f a(rect.left, rect.top);
    const sf::Vector2f b(rect.left + rect.width, rect.top);
    const sf::Vector2f c(rect.left + rect.width, rect.top + rect.height);
    const sf::Vector2f d(rect.left, rect.top + rect.height);
    const sf::Vector2f ta(source.left, source.top);
    const sf::Vector2f tb(source.left + source.width, source.top);
    const sf::Vector2f tc(source.left + source.width, source.top + source.height);
    const sf::Vector2f td(source.left, source.top + source.height);
    vertices_.push_back({a, color, ta});
    vertices_.push_back({b, color, tb});
    vertices_.push_back({c, color, tc});
    vertices_.push_back({d, color, td});
}

void RenderBatch::flush()
{
    if (!vertices_.empty()) {
        sf::RenderStates states;
        states.texture = texture_;
        // The font keeps its pages smoothed for everyone else: unsmoothed for this run only.
        auto* page = const_cast<sf::Texture*>(texture_);
        // Only a page that is currently smooth is switched, so setting it smooth again afterwards
        // restores what was there.
        const bool unsmooth = page && textureHasWhiteCorner_ && texelPerPixel_ && pixelView_ && page->isSmooth();
        if (unsmooth) {
            page->setSmooth(false);
        }
        target_.draw(vertices_.data(), vertices_.size(), sf::Quads, states);
        if (unsmooth) {
            page->setSmooth(true);
        }
        ++drawCalls_;
        vertices_.clear();
    }
    // This is reset even when nothing was drawn, so the next quad starts a new run with any
    // texture.
    texture_ = nullptr;
    textureHasWhiteCorner_ = false;
    texelPerPixel_ = true;
}

} // namespace ui
