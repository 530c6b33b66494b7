/*
 * Flattens a parsed finite map into tile layers and object groups, keeping the map's size in cells
 * and its tile size. Two passes over the layers keep each kind in the map's own order, so the
 * first tile layer and the first object group sit at the front.
 */
#include "game/MapData.hpp"

#include "game/Tiles.hpp"
#include "game/tiled/FiniteMapModel.hpp"

#include <algorithm>

MapData::MapData(const tiled::FiniteMapModel& map)
    : width(map.width), height(map.height), tileWidth(map.tilewidth), tileHeight(map.tileheight)
{
    for (const auto& layer : map.layers) {
        if (const auto* tiles = std::get_if<tiled::TileLayer>(&layer)) {
            TileLayerData data{tiles->data};
            // Cells holding tile::none become tile::empty, so later code has one empty id to test.
            std::replace(data.tiles.begin(), data.tiles.end(), tile::none, tile::empty);
            tileLayers.push_back(std::move(data));
        }
    }
    for (const auto& layer : map.layers) {
        if (const auto* group = std::get_if<tiled::ObjectGroup>(&layer)) {
            std::vector<LevelObject> objects;
            objects.reserve(group->objects.size());
            for (const auto& object : group->objects) {
                objects.push_back(
                    {object.x, object.y, object.text.has_value(), object.text ? object.text->text : std::string()});
            }
            objectGroups.push_back(std::move(objects));
        }
    }
}

std::int32_t MapData::tileAt(std::uint32_t x, std::uint32_t y) const
{
    // Out-of-range coordinates read as empty instead of wrapping into the next row.
    if (tileLayers.empty() || x >= width || y >= height) {
        return tile::empty;
    }
    const auto& tiles = tileLayers.front().tiles;
    // Row by row: in a map 10 wide, cell (2, 1) is index 12; a layer shorter than width times
    // height reads empty past its end.
    const std::size_t index = static_cast<std::size_t>(y) * width + x;
    return index < tiles.size() ? tiles[index] : tile::empty;
}
