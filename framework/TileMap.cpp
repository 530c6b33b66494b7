#include "framework/TileMap.hpp"

#include "framework/Error.hpp"

#include <limits>
#include <string>

namespace zup {

void TileMap::init(const sf::Texture& tileset, const Clip& tiles)
{
    texture = &tileset;
    clip = tiles;
}

void TileMap::build(sf::Vector2u cellSize, const std::vector<std::uint32_t>& tiles, const sf::Vector2u& gridSize)
{
    if (texture == nullptr) {
        throw Exception("You have to call zup::TileMap::init prior to zup::TileMap::build!");
    }
    const std::size_t columns = gridSize.x;
    const std::size_t rows = gridSize.y;
    if (rows != 0 && columns > std::numeric_limits<std::size_t>::max() / 6 / rows) {
        throw Exception("A tile map of " + std::to_string(columns) + " x " + std::to_string(rows) + " is too large");
    }
    const std::size_t cells = columns * rows;
    if (tiles.size() < cells) {
        throw Exception("A tile map of " + std::to_string(columns) + " x " + std::to_string(rows) + " needs " +
                        std::to_string(cells) + " tile indices, but only " + std::to_string(tiles.size()) +
                        " were given");
    }

    tileSize = cellSize;
    mapSize = gridSize;
    vertices = sf::VertexArray(sf::Triangles, cells * 6);

    const auto w = static_cast<float>(cellSize.x);
    const auto h = static_cast<float>(cellSize.y);
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns; ++x) {
            const sf::IntRect frame = clip.frames.at(tiles[x + y * columns]);
            const auto left = static_cast<float>(frame.left);
            const auto top = static_cast<float>(frame.top);
            const auto right = static_cast<float>(frame.left) + static_cast<float>(frame.width);
            const auto bottom = static_cast<float>(frame.top) + static_cast<float>(frame.height);
            const float x0 = static_cast<float>(x) * w;
            const float y0 = static_cast<float>(y) * h;
            const float x1 = static_cast<float>(x + 1) * w;
            const float y1 = static_cast<float>(y + 1) * h;

            sf::Vertex* cell = &vertices[6 * (y * columns + x)];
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
    return vertices;
}

void TileMap::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = texture;
    target.draw(vertices, states);
}

} // namespace zup
