/*
 * Packs source textures into one sf::Image canvas by first fit over a list of free rectangles, and
 * uploads the whole canvas to the atlas texture after every copy. Each add places the texture,
 * moves its clip frames (or every animation state's frames) by the placement corner, and appends
 * the result to the tileset or spritesheet list, returning its index there. firstMisfit runs the
 * same search and split on sizes alone, in the given order, without a canvas.
 */
#include "framework/TextureAtlas.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zup {

namespace {

// The texture is copied as one block, so every frame moves by the same
// offset as the texture itself. A clip without frames is a broken asset that
// nothing could draw; the error names the animation state it stands for, if any.
Clip moved(const Clip& clip, sf::Vector2i offset, std::optional<std::string_view> stateName = std::nullopt)
{
    if (clip.frames.empty()) {
        const std::string what =
            stateName ? "the animation state '" + std::string(*stateName) + "'" : std::string("the tileset");
        throw Exception("Texture atlas: " + what + " has a clip without frames");
    }
    Clip result = clip;
    for (sf::IntRect& frame : result.frames) {
        // Worked out in 64 bits so that odd clips wrap instead of overflowing.
        frame.left = static_cast<int>(std::int64_t{frame.left} + offset.x);
        frame.top = static_cast<int>(std::int64_t{frame.top} + offset.y);
    }
    return result;
}

// First fit: the index of the first free rectangle that holds the size.
std::optional<std::size_t> findFreeArea(const std::vector<sf::IntRect>& areas, sf::Vector2u size)
{
    // Sizes are widened to 64 bits, so a dimension above the int range never fits instead of
    // turning negative and matching every rectangle.
    const auto width = static_cast<std::int64_t>(size.x);
    const auto height = static_cast<std::int64_t>(size.y);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].width >= width && areas[i].height >= height) {
            return i;
        }
    }
    return std::nullopt;
}

// The placed corner leaves a right strip as tall as the texture and a bottom strip across the
// whole area. Strips of zero width or height are not added. Example: area (0, 0, 100, 80) with a
// 30 x 20 texture becomes (30, 0, 70, 20) and (0, 20, 100, 60), appended after the remaining
// areas.
void splitArea(std::vector<sf::IntRect>& areas, std::size_t index, sf::Vector2u size)
{
    const sf::IntRect area = areas[index];
    const auto width = static_cast<int>(size.x);
    const auto height = static_cast<int>(size.y);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(index));
    if (width < area.width) {
        areas.emplace_back(area.left + width, area.top, area.width - width, height);
    }
    if (height < area.height) {
        areas.emplace_back(area.left, area.top + height, area.width, area.height - height);
    }
}

} // namespace

std::optional<std::size_t> TextureAtlas::firstMisfit(sf::Vector2u atlasSize, const std::vector<sf::Vector2u>& sizes)
{
    // One rectangle covering the whole atlas, as the constructor starts with.
    std::vector<sf::IntRect> areas{{0, 0, static_cast<int>(atlasSize.x), static_cast<int>(atlasSize.y)}};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto found = findFreeArea(areas, sizes[i]);
        if (!found) {
            return i;
        }
        splitArea(areas, *found, sizes[i]);
    }
    return std::nullopt;
}

TextureAtlas::TextureAtlas(unsigned width, unsigned height)
{
    // Unused canvas stays opaque black. The texture itself stays empty until the first placement
    // uploads the canvas.
    canvas_.create(width, height, sf::Color(0, 0, 0, 255));
    freeAreas_.emplace_back(0, 0, static_cast<int>(width), static_cast<int>(height));
}

Expected<std::size_t> TextureAtlas::addTileset(const sf::Texture& source, const Clip& clip)
{
    auto position = place(source);
    if (!position) {
        return std::unexpected(std::move(position.error()));
    }
    // place has already copied the texture and taken its free area when moved throws, so that
    // space stays used.
    tilesets_.push_back(moved(clip, *position));
    return tilesets_.size() - 1;
}

Expected<std::size_t> TextureAtlas::addSpritesheet(const sf::Texture& source, const AnimationStates& states)
{
    auto position = place(source);
    if (!position) {
        return std::unexpected(std::move(position.error()));
    }
    AnimationStates relocated;
    for (const auto& [name, clip] : states) {
        // moved throws at the first state without frames, and the partly built map is dropped.
        relocated.emplace(name, moved(clip, *position, name));
    }
    spritesheets_.push_back(std::move(relocated));
    return spritesheets_.size() - 1;
}

const sf::Texture& TextureAtlas::getTexture() const
{
    return texture_;
}

const Clip& TextureAtlas::getTileset(std::size_t index) const
{
    // at: an index that no add returned throws std::out_of_range.
    return tilesets_.at(index);
}

const AnimationStates& TextureAtlas::getAnimationStates(std::size_t index) const
{
    return spritesheets_.at(index);
}

const std::vector<sf::IntRect>& TextureAtlas::getFreeAreas() const
{
    return freeAreas_;
}

Expected<sf::Vector2i> TextureAtlas::place(const sf::Texture& source)
{
    const sf::Vector2u size = source.getSize();
    const auto found = findFreeArea(freeAreas_, size);
    if (!found) {
        return std::unexpected(Error("No free space left in the atlas!"));
    }
    // The corner is read before the split, which erases this entry and shifts the ones after it.
    const sf::Vector2i position(freeAreas_[*found].left, freeAreas_[*found].top);
    splitFreeArea(*found, size);
    copyTextureToAtlas(source, position);
    return position;
}

void TextureAtlas::splitFreeArea(std::size_t index, sf::Vector2u size)
{
    splitArea(freeAreas_, index, size);
}

void TextureAtlas::copyTextureToAtlas(const sf::Texture& source, sf::Vector2i position)
{
    // The source is read back into an image because the canvas is a CPU-side sf::Image that pixels
    // can be copied into.
    const sf::Image image = source.copyToImage();
    const sf::Vector2u size = image.getSize();
    const sf::Vector2u canvasSize = canvas_.getSize();
    // SFML 2's copy skips what it cannot do without saying so; check first.
    if (size.x == 0 || size.y == 0 || position.x < 0 || position.y < 0 ||
        static_cast<std::uint64_t>(position.x) + size.x > canvasSize.x ||
        static_cast<std::uint64_t>(position.y) + size.y > canvasSize.y) {
        throw Exception("Could not copy source texture to atlas");
    }
    // No blending: the atlas takes the source's alpha as it is.
    canvas_.copy(image, static_cast<unsigned>(position.x), static_cast<unsigned>(position.y), sf::IntRect(0, 0, 0, 0),
                 false);
    texture_.setSrgb(false);
    // The whole canvas is uploaded again on every placement, so each add costs a full atlas
    // upload.
    if (!texture_.loadFromImage(canvas_)) {
        throw Exception("Could not create underlying atlas texture");
    }
}

} // namespace zup
