#include "game/LevelGeometry.hpp"

#include "game/LevelBodies.hpp"
#include "game/MapData.hpp"
#include "game/PhysicsConstants.hpp"

#include <box2d/box2d.h>

bool isSolidTile(std::int32_t id)
{
    switch (id) {
    case 19:
    case 26:
    case 29:
    case 30:
    case 31:
    case 33:
    case 34:
    case 35:
    case 37:
        return true;
    default:
        return false;
    }
}

namespace {

// The body of one cell that is not part of a solid run. Slopes two cells wide
// or tall reach into the neighbour, which is handled on its own.
void createTileBody(b2World& world, std::int32_t id, float x, float y)
{
    const auto triangle = [&](float ax, float ay, float bx, float by, float cx, float cy) {
        createTriangleBody(world, {x + ax, y + ay}, {x + bx, y + by}, {x + cx, y + cy});
    };
    const auto sensor = [&](float cx, float cy, float w, float h, SensorTag tag) {
        createBoxBody(world, {x + cx, y + cy}, {w, h}, tag);
    };
    switch (id) {
    case 1:
        return triangle(0, 1, 2, 0, 2, 1);
    case 3:
        return triangle(0, 0, 2, 1, 0, 1);
    case 5:
        return triangle(0, 2, 1, 0, 1, 2);
    case 6:
        return triangle(0, 0, 1, 2, 0, 2);
    case 7:
        return triangle(0, 0, 2, 0, 2, 1);
    case 9:
        return triangle(0, 0, 2, 0, 0, 1);
    case 14:
        return sensor(0.5f, 0.5f, physics::goalSize, physics::goalSize, SensorTag::Goal);
    case 15:
        return triangle(0, 1, 1, 0, 1, 1);
    case 16:
        return triangle(0, 0, 1, 1, 0, 1);
    case 17:
        return triangle(0, 0, 1, 0, 1, 2);
    case 18:
        return triangle(0, 0, 1, 0, 0, 2);
    case 20:
        return sensor(0.5f, 0.75f, 1.f, 0.5f, SensorTag::Spike);
    case 21:
        return triangle(0, 0, 1, 0, 1, 1);
    case 22:
        return triangle(0, 0, 1, 0, 0, 1);
    case 25:
        return sensor(0.75f, 0.5f, 0.5f, 1.f, SensorTag::Spike);
    case 27:
        return sensor(0.25f, 0.5f, 0.5f, 1.f, SensorTag::Spike);
    case 32:
        return sensor(0.5f, 0.25f, 1.f, 0.5f, SensorTag::Spike);
    default:
        return; // empty cells, solid cells (merged into runs) and unknown ids
    }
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
