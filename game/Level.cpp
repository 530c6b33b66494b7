/*
 * Builds one attempt's level from flat map data. A new world gets the static geometry of the first
 * tile layer and a dynamic ball placed at the first object without text in the first object group.
 * The first tile layer is then scanned for magnet cells, and the first object group for text
 * labels. Missing start objects and unknown label texts throw out of the constructor.
 */
#include "game/Level.hpp"

#include "framework/Error.hpp"
#include "game/LevelBodies.hpp"
#include "game/LevelGeometry.hpp"
#include "game/MapData.hpp"
#include "game/PhysicsConstants.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/LabelText.hpp"

#include <box2d/box2d.h>

namespace {

// The ball starts at the first object without text of the first object group.
const LevelObject& findBallStart(const MapData& map)
{
    if (!map.objectGroups.empty()) {
        for (const auto& object : map.objectGroups.front()) {
            if (!object.hasText) {
                return object;
            }
        }
    }
    throw zup::Exception("The level has no object without text to start the ball at");
}

} // namespace

Level::Level(const MapData& map)
{
    auto newWorld = createWorld();
    createLevelGeometry(*newWorld, map);

    const LevelObject& start = findBallStart(map);
    // Map objects are in pixels; an object at x 48 starts the ball at 1.5 metres.
    const b2Vec2 position(start.x / physics::pixelsPerMetre, start.y / physics::pixelsPerMetre);
    b2Body* newBall = createBallBody(*newWorld, position, physics::ballRadius,
                                     {physics::ballDensity, physics::ballFriction, physics::ballRestitution});
    // The listener is a member, so the world points into this Level, which is why copying is
    // deleted.
    newWorld->SetContactListener(&contactListener_);

    world_ = std::move(newWorld);
    ball_ = newBall;

    for (std::uint32_t y = 0; y < map.height; ++y) {
        for (std::uint32_t x = 0; x < map.width; ++x) {
            const std::int32_t id = map.tileAt(x, y);
            // Magnets sit at their cell's centre in metres: cell (3, 2) gives (3.5, 2.5).
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            if (id == tile::blueMagnet) {
                magnets_.push_back({cx, cy, Polarity::Blue});
            } else if (id == tile::redMagnet) {
                magnets_.push_back({cx, cy, Polarity::Red});
            }
        }
    }

    if (!map.objectGroups.empty()) {
        for (const auto& object : map.objectGroups.front()) {
            if (object.hasText) {
                // Labels keep pixel coordinates, unlike magnets, and the same object order as the
                // map.
                labels_.push_back({object.x, object.y, labelTextToStringId(object.text)});
            }
        }
    }
}

// The world is destroyed here, where b2World is a complete type.
Level::~Level() = default;
