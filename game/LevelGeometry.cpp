#include "game/LevelGeometry.hpp"

#include "game/LevelBodies.hpp"
#include "game/MapData.hpp"
#include "game/Tiles.hpp"

#include <box2d/box2d.h>

bool isSolidTile(std::int32_t id)
{
    return tile::bodyOf(id) == tile::Body::Solid;
}

namespace {

// The body of one cell that is not part of a solid run. Slopes two cells wide
// or tall reach into the neighbour, which is handled on its own.
void createTileBody(b2World& world, std::int32_t id, float x, float y)
{
    const tile::Body body = tile::bodyOf(id);
    if (body != tile::Body::Triangle && body != tile::Body::Goal && body != tile::Body::Spike) {
        return; // empty cells, decorations, solid cells (merged into runs) and unknown ids
    }
    const auto& s = tile::kinds[static_cast<std::size_t>(id)].shape;
    if (body == tile::Body::Triangle) {
        createTriangleBody(world, {x + s[0], y + s[1]}, {x + s[2], y + s[3]}, {x + s[4], y + s[5]});
        return;
    }
    createBoxBody(world, {x + s[0], y + s[1]}, {s[2], s[3]},
                  body == tile::Body::Goal ? SensorTag::Goal : SensorTag::Spike);
}

// One box over the `run` cells that end just before column `end`.
void createRun(b2World& world, std::uint32_t end, std::uint32_t y, std::uint32_t run)
{
    const float length = static_cast<float>(run);
    createBoxBody(world, {static_cast<float>(end) - length / 2.f, static_cast<float>(y) + 0.5f}, {length, 1.f});
}

} // namespace

void createLevelGeometry(b2World& world, const MapData& map)
{
    for (std::uint32_t y = 0; y < map.height; ++y) {
        std::uint32_t run = 0;
        for (std::uint32_t x = 0; x < map.width; ++x) {
            const std::int32_t id = map.tileAt(x, y);
            if (isSolidTile(id)) {
                ++run;
            } else if (run > 0) {
                createRun(world, x, y, run);
                run = 0;
            }
            createTileBody(world, id, static_cast<float>(x), static_cast<float>(y));
        }
        if (run > 0) {
            createRun(world, map.width, y, run);
        }
    }
}
