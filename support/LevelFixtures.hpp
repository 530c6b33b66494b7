#pragma once

#include "game/tiled/FiniteMapModel.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small level models built in code, for tests that need a level but no file.
namespace level_fixtures {

inline tiled::MapObject ballAt(float x, float y)
{
    tiled::MapObject object;
    object.x = x;
    object.y = y;
    object.point = true;
    return object;
}

inline tiled::MapObject label(const std::string& text, float x = 0.f, float y = 0.f)
{
    tiled::MapObject object;
    object.x = x;
    object.y = y;
    object.text = tiled::ObjectText{text, true};
    return object;
}

// A map of one tile layer and one object group.
inline tiled::FiniteMapModel makeModel(std::uint32_t width, std::uint32_t height, std::vector<std::int32_t> tiles,
                                       std::vector<tiled::MapObject> objects)
{
    tiled::FiniteMapModel map{};
    map.width = width;
    map.height = height;
    map.tilewidth = 32;
    map.tileheight = 32;
    tiled::TileLayer layer;
    layer.data = std::move(tiles);
    layer.width = width;
    layer.height = height;
    map.layers.emplace_back(std::move(layer));
    tiled::ObjectGroup group;
    group.objects = std::move(objects);
    map.layers.emplace_back(std::move(group));
    return map;
}

// 10 x 6 cells: a floor in row 5 with a red magnet at its left end, the goal
// at (6, 4), and the ball resting on the floor at (2.5, 4.5); a red ball is
// pushed onto the goal.
inline tiled::FiniteMapModel goalLevel(std::vector<tiled::MapObject> labels = {})
{
    std::vector<std::int32_t> tiles(60, 13);
    for (std::size_t x = 0; x < 10; ++x) {
        tiles[50 + x] = 26;
    }
    tiles[50] = 19;
    tiles[46] = 14;
    std::vector<tiled::MapObject> objects{ballAt(80, 144)};
    objects.insert(objects.end(), labels.begin(), labels.end());
    return makeModel(10, 6, std::move(tiles), std::move(objects));
}

// 10 x 6 cells: the ball above a spike on the lower half of cell (1, 5).
inline tiled::FiniteMapModel spikeLevel()
{
    std::vector<std::int32_t> tiles(60, 13);
    tiles[51] = 20;
    return makeModel(10, 6, std::move(tiles), {ballAt(48, 48)});
}

} // namespace level_fixtures
