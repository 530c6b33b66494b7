/*
 * Draws a tile grid from one texture. init keeps a pointer to the texture and a copy of the clip.
 * build, which needs init first, turns a row-major list of tile indices into two textured
 * triangles per cell and marks the cells whose picture is fully transparent. Each draw works out
 * the range of cells the view covers and gathers the vertices of the visible cells with a picture
 * into a cache, which is reused while that range stays the same; countDrawnVertices goes through
 * the same range and cache. Blend modes other than alpha and additive draw every vertex.
 */
#include "framework/TileMap.hpp"

#include "framework/Error.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace zup {

void TileMap::init(const sf::Texture& tileset, const Clip& tiles)
{
    texture_ = &tileset;
    clip_ = tiles;
}

void TileMap::build(sf::Vector2u cellSize, const std::vector<std::uint32_t>& tiles, const sf::Vector2u& gridSize)
{
    if (texture_ == nullptr) {
        throw Exception("You have to call zup::TileMap::init prior to zup::TileMap::build!");
    }
    const std::size_t columns = gridSize.x;
    const std::size_t rows = gridSize.y;
    // The division guards columns x rows x 6 vertices against size_t overflow without computing
    // the product. A map with zero rows never overflows.
    if (rows != 0 && columns > std::numeric_limits<std::size_t>::max() / 6 / rows) {
        throw Exception("A tile map of " + std::to_string(columns) + " x " + std::to_string(rows) + " is too large");
    }
    const std::size_t cells = columns * rows;
    if (tiles.size() < cells) {
        throw Exception("A tile map of " + std::to_string(columns) + " x " + std::to_string(rows) + " needs " +
                        std::to_string(cells) + " tile indices, but only " + std::to_string(tiles.size()) +
                        " were given");
    }

    tileSize_ = cellSize;
    mapSize_ = gridSize;
    // Each cell is two triangles: (top-left, top-right, bottom-left) and (top-right, bottom-right,
    // bottom-left).
    vertices_ = sf::VertexArray(sf::Triangles, cells * 6);
    shown_.assign(cells, true);
    drawn_.clear();
    // A rebuilt grid invalidates the gathered cache, even when the next view gives the same range.
    drawnValid_ = false;

    // A cell whose picture is fully transparent changes no pixel under alpha
    // blending, so it is left out of drawing. With smoothing on, the pixels
    // next to the frame are sampled too and must be transparent as well.
    const sf::Image pixels = texture_->copyToImage();
    const sf::Vector2u imageSize = pixels.getSize();
    const int margin = texture_->isSmooth() ? 1 : 0;
    // One verdict per frame, not per cell: -1 not yet scanned, 0 fully transparent, 1 shown. Each
    // frame's pixels are read at most once, however many cells use it.
    std::vector<signed char> frameShown(clip_.frames.size(), -1);
    auto isShown = [&](std::size_t index) {
        signed char& known = frameShown.at(index);
        if (known < 0) {
            const sf::IntRect& f = clip_.frames[index];
            // Example with smoothing: a frame (32, 0, 32, 32) scans x from 31 to 64 and y from 0
            // to 32, the top row clamped at the texture edge.
            const int left = std::max(0, f.left - margin);
            const int top = std::max(0, f.top - margin);
            const int right = std::min(static_cast<int>(imageSize.x), f.left + f.width + margin);
            const int bottom = std::min(static_cast<int>(imageSize.y), f.top + f.height + margin);
            // A frame reaching outside the texture shows whatever the
            // sampler gives there: keep it.
            bool any = f.left < 0 || f.top < 0 || f.left + f.width > static_cast<int>(imageSize.x) ||
                       f.top + f.height > static_cast<int>(imageSize.y);
            for (int y = top; y < bottom && !any; ++y) {
                for (int x = left; x < right && !any; ++x) {
                    any = pixels.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a != 0;
                }
            }
            known = any ? 1 : 0;
        }
        return known == 1;
    };

    const auto w = static_cast<float>(cellSize.x);
    const auto h = static_cast<float>(cellSize.y);
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns; ++x) {
            // at throws std::out_of_range for a tile index past the clip's frames, after the
            // earlier cells have already been written. Texture coordinates are the frame's pixel
            // rectangle.
            const sf::IntRect frame = clip_.frames.at(tiles[x + y * columns]);
            const auto left = static_cast<float>(frame.left);
            const auto top = static_cast<float>(frame.top);
            const auto right = static_cast<float>(frame.left) + static_cast<float>(frame.width);
            const auto bottom = static_cast<float>(frame.top) + static_cast<float>(frame.height);
            const float x0 = static_cast<float>(x) * w;
            const float y0 = static_cast<float>(y) * h;
            const float x1 = static_cast<float>(x + 1) * w;
            const float y1 = static_cast<float>(y + 1) * h;

            shown_[y * columns + x] = isShown(tiles[x + y * columns]);
            sf::Vertex* cell = &vertices_[6 * (y * columns + x)];
            cell[0] = sf::Vertex({x0, y0}, {left, top});
            cell[1] = sf::Vertex({x1, y0}, {right, top});
            cell[2] = sf::Vertex({x0, y1}, {left, bottom});
            cell[3] = sf::Vertex({x1, y0}, {right, top});
            cell[4] = sf::Vertex({x1, y1}, {right, bottom});
            cell[5] = sf::Vertex({x0, y1}, {left, bottom});
        }
    }
}

const sf::VertexArray& TileMap::getVertices() const
{
    return vertices_;
}

TileMap::Range TileMap::visibleRange(const sf::View& view, const sf::Transform& transform) const
{
    Range all{0, 0, mapSize_.x, mapSize_.y};
    if (tileSize_.x == 0 || tileSize_.y == 0) {
        return all;
    }
    // The corners of the view in the grid's own coordinates.
    const sf::Transform toLocal = transform.getInverse() * view.getInverseTransform();
    const sf::Vector2f corners[] = {toLocal.transformPoint(-1, -1), toLocal.transformPoint(1, -1),
                                    toLocal.transformPoint(-1, 1), toLocal.transformPoint(1, 1)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const sf::Vector2f& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // One cell more on every side, so rounding never drops an edge cell.
    auto cellRange = [](float low, float high, unsigned cell, unsigned count, std::size_t& first, std::size_t& last) {
        // Example: low 70, high 200 and cell 32 give from = floor(2.19) - 1 = 1 and to =
        // ceil(6.25) + 1 = 8. With 5 columns, the half-open range is clamped to cells 1 to 5.
        const double from = std::floor(static_cast<double>(low) / cell) - 1;
        const double to = std::ceil(static_cast<double>(high) / cell) + 1;
        if (std::isnan(from) || std::isnan(to)) { // a degenerate view
            first = 0;
            last = count;
            return;
        }
        first = static_cast<std::size_t>(std::clamp(from, 0.0, static_cast<double>(count)));
        last = static_cast<std::size_t>(std::clamp(to, 0.0, static_cast<double>(count)));
    };
    Range range;
    const sf::Transform toScreen = view.getTransform() * transform;
    const float* m = toScreen.getMatrix();
    // SFML's 4x4 matrix is column-major, so m[1] and m[4] are the two cross terms. When both are
    // zero, only scaling and translation reach the screen.
    range.skipEmpty = m[1] == 0 && m[4] == 0;
    cellRange(minX, maxX, tileSize_.x, mapSize_.x, range.left, range.right);
    cellRange(minY, maxY, tileSize_.y, mapSize_.y, range.top, range.bottom);
    // Every empty result becomes the default Range, so all off-screen views compare equal and do
    // not regather.
    if (range.right <= range.left || range.bottom <= range.top) {
        return {};
    }
    return range;
}

void TileMap::gather(const Range& range) const
{
    drawn_.clear();
    const std::size_t columns = mapSize_.x;
    for (std::size_t y = range.top; y < range.bottom; ++y) {
        for (std::size_t x = range.left; x < range.right; ++x) {
            const std::size_t cell = y * columns + x;
            // With skipEmpty false, every cell in range is kept, transparent or not.
            if (shown_[cell] || !range.skipEmpty) {
                const sf::Vertex* first = &vertices_[6 * cell];
                drawn_.insert(drawn_.end(), first, first + 6);
            }
        }
    }
    drawnRange_ = range;
    drawnValid_ = true;
}

std::size_t TileMap::countDrawnVertices(const sf::View& view, const sf::Transform& transform) const
{
    // The tile map's own transform is applied as draw applies it, so this sees the range a draw
    // would and refreshes the same cache.
    const Range range = visibleRange(view, transform * getTransform());
    if (!drawnValid_ || !(range == drawnRange_)) {
        gather(range);
    }
    return drawn_.size();
}

void TileMap::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = texture_;
    const sf::BlendMode& blend = states.blendMode;
    // Under these two modes, a source pixel with zero alpha leaves the destination unchanged,
    // which is what lets transparent cells be left out unseen.
    if (!(blend == sf::BlendAlpha || blend == sf::BlendAdd)) {
        // Transparent cells count under other blending: draw every cell.
        target.draw(vertices_, states);
        return;
    }
    const Range range = visibleRange(target.getView(), states.transform);
    if (!drawnValid_ || !(range == drawnRange_)) {
        gather(range);
    }
    if (!drawn_.empty()) {
        target.draw(drawn_.data(), drawn_.size(), sf::Triangles, states);
    }
}

} // namespace zup
