#pragma once

#include "game/tiled/FiniteMapModel.hpp"

#include <cstdint>
#include <string>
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

} // namespace level_fixtures
