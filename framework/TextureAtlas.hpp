#pragma once

#include "framework/AnimationStates.hpp"
#include "framework/Clip.hpp"
#include "framework/Error.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace zup {

// Packs textures into one, so that a scene draws from a single texture.
// Placement is first fit over a list of free rectangles; each placement
// cuts its rectangle into a right part (as high as the placed texture) and
// a bottom part (the full width). Nothing is ever removed.
class TextureAtlas {
public:
    TextureAtlas(unsigned width, unsigned height);

    // Both return the index of the moved clip(s) in their own list. A clip
    // without frames throws zup::Exception naming it once the texture is in
    // place, and no entry is added.
    Expected<std::size_t> addTileset(const sf::Texture& source, const Clip& clip);
    Expected<std::size_t> addSpritesheet(const sf::Texture& source, const AnimationStates& states);

    const sf::Texture& getTexture() const;
    const Clip& getTileset(std::size_t index) const;
    const AnimationStates& getAnimationStates(std::size_t index) const;
    const std::vector<sf::IntRect>& getFreeAreas() const;

    // Packs textures of these sizes, in this order, into an empty atlas of the
    // given size without touching any texture: the index of the first one
    // that would find no room, or none when all fit.
    static std::optional<std::size_t> firstMisfit(sf::Vector2u atlasSize, const std::vector<sf::Vector2u>& sizes);

private:
    Expected<sf::Vector2i> place(const sf::Texture& source);
    void splitFreeArea(std::size_t index, sf::Vector2u size);
    void copyTextureToAtlas(const sf::Texture& source, sf::Vector2i position);

    sf::Texture texture_;
    sf::Image canvas_;
    std::vector<Clip> tilesets_;
    std::vector<AnimationStates> spritesheets_;
    std::vector<sf::IntRect> freeAreas_;
};

} // namespace zup
