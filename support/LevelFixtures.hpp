#pragma once

#include "game/Tiles.hpp"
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

// A tile layer drawn up cell by cell: width x height cells of one tile at
// first, row by row as the level files hold them.
struct Cells {
    std::uint32_t width;
    std::uint32_t height;
    std::vector<std::int32_t> tiles;

    Cells(std::uint32_t w, std::uint32_t h, std::int32_t fill = tile::empty)
        : width(w), height(h), tiles(std::size_t{w} * h, fill)
    {
    }
    Cells& set(std::uint32_t x, std::uint32_t y, std::int32_t id)
    {
        tiles.at(std::size_t{y} * width + x) = id;
        return *this;
    }
    // The cells from x = from up to (not including) x = to in row y.
    Cells& row(std::uint32_t y, std::uint32_t from, std::uint32_t to, std::int32_t id)
    {
        for (std::uint32_t x = from; x < to; ++x) {
            set(x, y, id);
        }
        return *this;
    }
    tiled::FiniteMapModel model(std::vector<tiled::MapObject> objects) const
    {
        return makeModel(width, height, tiles, std::move(objects));
    }
};

// width x 6 cells: a floor in row 5 with a red magnet at its left end, on
// which the ball rests at (2.5, 4.5) (see restingBall).
inline Cells floorWithRedMagnet(std::uint32_t width)
{
    Cells cells(width, 6);
    cells.row(5, 0, width, tile::ground).set(0, 5, tile::redMagnet);
    return cells;
}

inline tiled::MapObject restingBall()
{
    return ballAt(80, 144);
}

// 10 x 6 cells: the floor with the red magnet and the goal at (6, 4); a red
// ball is pushed onto the goal.
inline tiled::FiniteMapModel goalLevel(std::vector<tiled::MapObject> labels = {})
{
    std::vector<tiled::MapObject> objects{restingBall()};
    objects.insert(objects.end(), labels.begin(), labels.end());
    return floorWithRedMagnet(10).set(6, 4, tile::goal).model(std::move(objects));
}

// 10 x 6 cells: the ball above a spike on the lower half of cell (1, 5).
inline tiled::FiniteMapModel spikeLevel()
{
    return Cells(10, 6).set(1, 5, tile::spikesUp).model({ballAt(48, 48)});
}

} // namespace level_fixtures
