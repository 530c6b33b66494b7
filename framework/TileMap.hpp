#pragma once

#include "framework/Clip.hpp"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

#include <cstdint>
#include <vector>

namespace zup {

// A grid of tiles drawn as one vertex array from a tileset texture. Frame i
// of the clip is the picture of tile index i.
class TileMap : public sf::Drawable, public sf::Transformable {
public:
    // The texture is not copied and must outlive the tile map.
    void init(const sf::Texture& tileset, const Clip& tiles);

    // Indices row by row; at least columns x rows of them. Throws
    // zup::Exception before init or with too few indices, std::out_of_range
    // for an index the clip has no frame for.
    void build(sf::Vector2u cellSize, const std::vector<std::uint32_t>& tiles, const sf::Vector2u& gridSize);

    const sf::VertexArray& getVertices() const;

    // The vertices that a draw with this view and transform sends: the cells
    // inside the view whose picture is not fully transparent, row by row.
    std::size_t countDrawnVertices(const sf::View& view, const sf::Transform& transform = {}) const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    const sf::Texture* texture_ = nullptr;
    sf::VertexArray vertices_{sf::Triangles};
    sf::Vector2u tileSize_;
    sf::Vector2u mapSize_;
    Clip clip_;

    // Per cell: whether its picture has any pixel that is not fully transparent.
    std::vector<bool> shown_;
    // The cells of the last drawn range, gathered once and drawn again until
    // the range changes.
    struct Range {
        std::size_t left = 0, top = 0, right = 0, bottom = 0;
        // Transparent cells are left out only while the grid is drawn without
        // rotation: a turned cell may sample the texels beside its frame.
        bool skipEmpty = true;
        bool operator==(const Range&) const = default;
    };
    Range visibleRange(const sf::View& view, const sf::Transform& transform) const;
    void gather(const Range& range) const;
    mutable std::vector<sf::Vertex> drawn_;
    mutable Range drawnRange_;
    mutable bool drawnValid_ = false;
};

} // namespace zup
