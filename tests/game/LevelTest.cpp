/*
 * Checks how a tiled map model becomes a playable level: MapData copies the model,
 * createLevelGeometry turns its tiles into static Box2D bodies, Level adds the ball, magnets and
 * labels, and labelTextToStringId and createBoxBody are tested on their own. The geometry tests
 * build a one-layer map with geometryOf and read the static bodies back with staticShapes as world
 * vertices plus axis-aligned bounds. expectBoxes then compares those bodies, in the order they
 * were made, with expected boxes. Each cell is one metre in the world, whatever the tile size in
 * pixels, and y grows downward, as the positive gravity shows.
 */
#include "game/Level.hpp"
#include "framework/Error.hpp"
#include "game/LevelBodies.hpp"
#include "game/LevelGeometry.hpp"
#include "game/MapData.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/LabelText.hpp"
#include "texts/StringIds.hpp"

#include "support/LevelFixtures.hpp"

#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using level_fixtures::ballAt;
using level_fixtures::label;
using level_fixtures::makeModel;
using testing::UnorderedElementsAreArray;

// What one static body of the level looks like, in world metres.
struct Shape {
    // Bounds of the polygon's vertices in world coordinates, filled by staticShapes; the centre
    // and size below come from them.
    float minX, minY, maxX, maxY;
    int vertexCount;
    bool sensor;
    // The fixture's user-data pointer, which these tests expect to be 0 for solids, spike for
    // spikes and goal for the goal.
    std::uintptr_t tag;
    std::vector<b2Vec2> vertices;

    float centreX() const { return (minX + maxX) / 2; }
    float centreY() const { return (minY + maxY) / 2; }
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
};

// The static bodies in the order they were made (the world lists the newest first).
std::vector<Shape> staticShapes(b2World& world)
{
    std::vector<Shape> shapes;
    // The ball, when there is one, is dynamic and is skipped, so only the level's geometry is
    // collected.
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody) {
            continue;
        }
        // Each static body is expected to hold a single fixture, and the rest of the loop reads
        // only that one.
        EXPECT_EQ(body->GetFixtureList()->GetNext(), nullptr);
        b2Fixture* fixture = body->GetFixtureList();
        const auto* polygon = dynamic_cast<const b2PolygonShape*>(fixture->GetShape());
        EXPECT_NE(polygon, nullptr);
        // Bounds start at plus and minus 1e9 so that the first vertex replaces both ends.
        Shape shape{1e9f, 1e9f, -1e9f, -1e9f, polygon->m_count, fixture->IsSensor(), fixture->GetUserData().pointer,
                    {}};
        for (int i = 0; i < polygon->m_count; ++i) {
            // Polygon vertices are local to the body; applying the body's transform gives world
            // metres, which matters for bodies placed away from the origin, such as the sensors.
            const b2Vec2 point = b2Mul(body->GetTransform(), polygon->m_vertices[i]);
            shape.vertices.push_back(point);
            shape.minX = std::min(shape.minX, point.x);
            shape.minY = std::min(shape.minY, point.y);
            shape.maxX = std::max(shape.maxX, point.x);
            shape.maxY = std::max(shape.maxY, point.y);
        }
        shapes.push_back(shape);
    }
    std::reverse(shapes.begin(), shapes.end());
    return shapes;
}

// An expected axis-aligned box: centre x and y, width and height in metres, and the sensor tag,
// where 0 means a solid body.
struct Box {
    float x, y, w, h;
    std::uintptr_t tag = 0;
};

void expectBoxes(const std::vector<Shape>& shapes, const std::vector<Box>& boxes)
{
    // ASSERT leaves the helper on a count mismatch, so the indexed loop below never reads past the
    // shapes.
    ASSERT_EQ(shapes.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("body " + std::to_string(i));
        EXPECT_EQ(shapes[i].vertexCount, 4);
        EXPECT_NEAR(shapes[i].centreX(), boxes[i].x, 1e-5);
        EXPECT_NEAR(shapes[i].centreY(), boxes[i].y, 1e-5);
        EXPECT_NEAR(shapes[i].width(), boxes[i].w, 1e-5);
        EXPECT_NEAR(shapes[i].height(), boxes[i].h, 1e-5);
        // A body must be a sensor exactly when its expected box carries a nonzero tag.
        EXPECT_EQ(shapes[i].sensor, boxes[i].tag != 0);
        EXPECT_EQ(shapes[i].tag, boxes[i].tag);
    }
}

// Builds a one-layer map of the given cells with a single ball object, lays the geometry into a
// world with the level's gravity and returns the static bodies in creation order.
std::vector<Shape> geometryOf(std::uint32_t width, std::uint32_t height, std::vector<std::int32_t> tiles)
{
    const MapData map(makeModel(width, height, std::move(tiles), {ballAt(0, 0)}));
    b2World world(b2Vec2(0, 9.8f));
    createLevelGeometry(world, map);
    return staticShapes(world);
}

// Tag values read from the sensor fixtures' user data; the LevelBodies test shows SensorTag::Spike
// giving 1.
constexpr std::uintptr_t spike = 1;
constexpr std::uintptr_t goal = 2;

// Solid cells next to each other in a row become one box, and anything that is not solid ends the
// run.
TEST(LevelGeometry, MergesHorizontalRunsOfSolidCells)
{
    // Ground, ground, ground, empty, fill: the first three cells give a box centred at x 1.5 that
    // is 3 wide, and the lone fill cell gives a 1-wide box centred at 4.5.
    expectBoxes(geometryOf(5, 1, {tile::ground, tile::ground, tile::ground, tile::empty, tile::fill}),
                {{1.5f, 0.5f, 3, 1}, {4.5f, 0.5f, 1, 1}});
    // A run ending at the row's end closes there; the next row starts afresh.
    expectBoxes(
        geometryOf(3, 2,
                   {tile::empty, tile::wall, tile::groundLeftEdge, tile::groundRightEdge, tile::ceiling, tile::crate}),
        {{2, 0.5f, 2, 1}, {1.5f, 1.5f, 3, 1}});
    // Sensors end a run; their body comes after the run's box.
    expectBoxes(geometryOf(5, 1, {tile::ground, tile::ground, tile::spikesUp, tile::ground, tile::goal}),
                {{1, 0.5f, 2, 1}, {2.5f, 0.75f, 1, 0.5f, spike}, {3.5f, 0.5f, 1, 1}, {4.5f, 0.5f, 0.4f, 0.4f, goal}});
    // Magnets are solid and stay inside the run.
    expectBoxes(geometryOf(4, 1, {tile::ground, tile::redMagnet, tile::blueMagnet, tile::ground}), {{2, 0.5f, 4, 1}});
    // 0, unknown and negative ids (flipped tiles) make nothing and end a run.
    expectBoxes(geometryOf(6, 1, {tile::ground, tile::none, tile::ground, -2147483622, tile::ground, 99}),
                {{0.5f, 0.5f, 1, 1}, {2.5f, 0.5f, 1, 1}, {4.5f, 0.5f, 1, 1}});
}

// Puts a single tile at cell (2, 3) of an empty 5 x 5 map and checks the one body it makes: a
// triangle for slopes and ceilings, and a sensor box for the goal and the spikes.
TEST(LevelGeometry, EachTileIdMakesItsBody)
{
    struct TileCase {
        std::int32_t id;
        // Wide shapes span two cells across and tall ones two cells down, so the 5 x 5 map leaves
        // room for them.
        std::vector<b2Vec2> triangle; // relative to the cell (2, 3); empty for sensors
        Box sensor;
    };
    // Spike sensors cover half a cell: spikesUp the lower half (centre y 3.75, height 0.5),
    // spikesDown the upper half (3.25), spikesLeft the right half (x 2.75) and spikesRight the
    // left half (2.25); the goal is a 0.4 metre square in the middle of the cell.
    const TileCase cases[] = {
        {tile::slopeWideUp, {{0, 1}, {2, 0}, {2, 1}}, {}},      {tile::slopeWideDown, {{0, 0}, {2, 1}, {0, 1}}, {}},
        {tile::slopeTallUp, {{0, 2}, {1, 0}, {1, 2}}, {}},      {tile::slopeTallDown, {{0, 0}, {1, 2}, {0, 2}}, {}},
        {tile::ceilingWideRight, {{0, 0}, {2, 0}, {2, 1}}, {}}, {tile::ceilingWideLeft, {{0, 0}, {2, 0}, {0, 1}}, {}},
        {tile::slopeUp, {{0, 1}, {1, 0}, {1, 1}}, {}},          {tile::slopeDown, {{0, 0}, {1, 1}, {0, 1}}, {}},
        {tile::ceilingTallRight, {{0, 0}, {1, 0}, {1, 2}}, {}}, {tile::ceilingTallLeft, {{0, 0}, {1, 0}, {0, 2}}, {}},
        {tile::ceilingRight, {{0, 0}, {1, 0}, {1, 1}}, {}},     {tile::ceilingLeft, {{0, 0}, {1, 0}, {0, 1}}, {}},
        {tile::goal, {}, {2.5f, 3.5f, 0.4f, 0.4f, goal}},       {tile::spikesUp, {}, {2.5f, 3.75f, 1, 0.5f, spike}},
        {tile::spikesLeft, {}, {2.75f, 3.5f, 0.5f, 1, spike}},  {tile::spikesRight, {}, {2.25f, 3.5f, 0.5f, 1, spike}},
        {tile::spikesDown, {}, {2.5f, 3.25f, 1, 0.5f, spike}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tile id " + std::to_string(c.id));
        std::vector<std::int32_t> tiles(5 * 5, tile::empty);
        // Row-major index: row 3 times width 5 plus column 2 gives 17.
        tiles[3 * 5 + 2] = c.id;
        const auto shapes = geometryOf(5, 5, tiles);
        ASSERT_EQ(shapes.size(), 1u);
        if (c.triangle.empty()) {
            expectBoxes(shapes, {c.sensor});
            continue;
        }
        EXPECT_FALSE(shapes[0].sensor);
        EXPECT_EQ(shapes[0].tag, 0u);
        std::vector<std::pair<float, float>> actual, expected;
        for (const auto& v : shapes[0].vertices) {
            // Rounding to thousandths lets computed float vertices compare equal, and the
            // unordered match ignores the order in which the polygon stores its vertices.
            actual.emplace_back(std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000);
        }
        for (const auto& v : c.triangle) {
            // Expected vertices are given relative to the cell, so each one is shifted by the
            // cell's corner (2, 3).
            expected.emplace_back(2 + v.x, 3 + v.y);
        }
        EXPECT_THAT(actual, UnorderedElementsAreArray(expected));
    }
}

// MapData copies the sizes and turns tile::none into tile::empty in every tile layer. It also
// sorts the layers into tile layers and object groups, each kept in order even when they
// alternate, and empty groups are kept too.
TEST(MapData, CopiesSizesReplacesEmptyIdsAndConvertsObjects)
{
    auto model = makeModel(2, 1, {tile::none, tile::ground}, {label("$TUTORIAL2", 3, 4), ballAt(48, 80)});
    model.tilewidth = 16;
    tiled::TileLayer second;
    second.data = {tile::none, tile::none};
    model.layers.emplace_back(second);
    tiled::ObjectGroup empty;
    model.layers.emplace_back(empty);

    const MapData map(model);
    EXPECT_EQ(map.width, 2u);
    EXPECT_EQ(map.tileWidth, 16u);
    ASSERT_EQ(map.tileLayers.size(), 2u);
    EXPECT_EQ(map.tileLayers[0].tiles, (std::vector<std::int32_t>{tile::empty, tile::ground}));
    EXPECT_EQ(map.tileLayers[1].tiles, (std::vector<std::int32_t>{tile::empty, tile::empty}));
    ASSERT_EQ(map.objectGroups.size(), 2u);
    ASSERT_EQ(map.objectGroups[0].size(), 2u);
    EXPECT_TRUE(map.objectGroups[0][0].hasText);
    EXPECT_EQ(map.objectGroups[0][0].text, "$TUTORIAL2");
    EXPECT_FALSE(map.objectGroups[0][1].hasText);
    // Object coordinates are copied unchanged, still in pixels.
    EXPECT_FLOAT_EQ(map.objectGroups[0][1].y, 80.f);
    EXPECT_TRUE(map.objectGroups[1].empty());
}

// Only the first tile layer and the first object group count, and only the first ball object is
// used: the ball at pixels (48, 80) with 32-pixel tiles starts at (1.5, 2.5) metres, and the one
// at (100, 100) is ignored.
TEST(Level, BuildsBallMagnetsAndLabelsFromTheFirstLayers)
{
    auto model = makeModel(4, 2,
                           {tile::blueMagnet, tile::ground, tile::empty, tile::empty, tile::empty, tile::empty,
                            tile::redMagnet, tile::empty},
                           {label("$TUTORIAL3", 10, 20), ballAt(48, 80), ballAt(100, 100), label("hello", 5, 6)});
    // Later layers add nothing.
    tiled::TileLayer second;
    // Every cell here is a red magnet, so if this layer were read the magnet and body counts would
    // grow.
    second.data = std::vector<std::int32_t>(8, tile::redMagnet);
    model.layers.emplace_back(second);
    tiled::ObjectGroup group;
    group.objects = {ballAt(0, 0), label("$TUTORIAL1")};
    model.layers.emplace_back(group);

    const Level level{MapData(model)};
    const b2Vec2 start = level.ball().GetPosition();
    EXPECT_FLOAT_EQ(start.x, 1.5f);
    EXPECT_FLOAT_EQ(start.y, 2.5f);
    EXPECT_EQ(level.ball().GetType(), b2_dynamicBody);
    const b2Fixture* fixture = level.ball().GetFixtureList();
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 0.5f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.4f);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(level.world().GetGravity(), b2Vec2(0, 9.8f));
    EXPECT_EQ(level.world().GetBodyCount(), 3); // the blue magnet's run, the red magnet, the ball

    // Magnets sit at cell centres: the blue one at index 0 is cell (0, 0), centre (0.5, 0.5), and
    // the red one at index 6 of a 4-wide row-major layer is cell (2, 1), centre (2.5, 1.5).
    ASSERT_EQ(level.magnets().size(), 2u);
    EXPECT_EQ(level.magnets()[0].polarity, Polarity::Blue);
    EXPECT_FLOAT_EQ(level.magnets()[0].x, 0.5f);
    EXPECT_FLOAT_EQ(level.magnets()[0].y, 0.5f);
    EXPECT_EQ(level.magnets()[1].polarity, Polarity::Red);
    EXPECT_FLOAT_EQ(level.magnets()[1].x, 2.5f);
    EXPECT_FLOAT_EQ(level.magnets()[1].y, 1.5f);

    ASSERT_EQ(level.labels().size(), 2u);
    EXPECT_EQ(level.labels()[0].stringId, string_id::tutorial3);
    // Label positions stay in pixels, unlike the ball's.
    EXPECT_FLOAT_EQ(level.labels()[0].x, 10.f);
    EXPECT_FLOAT_EQ(level.labels()[0].y, 20.f);
    // Text without the tutorial prefix maps to string_id::missing instead of failing.
    EXPECT_EQ(level.labels()[1].stringId, string_id::missing);

    EXPECT_EQ(level.polarity(), Polarity::None);
    EXPECT_FALSE(level.started());
    EXPECT_EQ(level.elapsed(), 0.f);
    EXPECT_FALSE(level.contactListener().dead);
    EXPECT_FALSE(level.contactListener().won);
}

TEST(Level, RefusesMapsWithoutBallAndSurvivesShortTileData)
{
    // A map without a ball, or without any object group, is refused with zup::Exception.
    EXPECT_THROW(Level{MapData(makeModel(2, 1, {tile::ground, tile::ground}, {label("$TUTORIAL1")}))}, zup::Exception);
    auto noGroups = makeModel(2, 1, {tile::ground, tile::ground}, {});
    noGroups.layers.pop_back();
    EXPECT_THROW(Level{MapData(noGroups)}, zup::Exception);
    // A bad label leaves the constructor with everything made so far released.
    EXPECT_THROW(Level{MapData(makeModel(2, 1, {tile::redMagnet, tile::ground}, {ballAt(0, 0), label("$TUTORIAL")}))},
                 std::invalid_argument);

    // Missing cells read as empty instead of past the data.
    const Level level{MapData(makeModel(3, 2, {tile::ground, tile::redMagnet}, {ballAt(0, 0)}))};
    // The model claims 3 x 2 cells but lists only two, and the four absent cells add nothing: one
    // magnet, plus two bodies, the ground-and-magnet run and the ball.
    EXPECT_EQ(level.magnets().size(), 1u);
    EXPECT_EQ(level.world().GetBodyCount(), 2);
}

// The number after $TUTORIAL maps to that number plus 49, so 1 gives 50 and -2 gives 47.
// Whitespace and a sign before the number are accepted, leading zeros are ignored and anything
// after the digits is dropped, but the prefix must start the text and match in case.
TEST(LabelText, MapsTutorialTextsToStringIds)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"$TUTORIAL1", 50},
        {"$TUTORIAL3", 52},
        {"$TUTORIAL6", 55},
        {"$TUTORIAL-2", 47},
        {"$TUTORIAL 4x", 53},
        {"$TUTORIAL+7", 56},
        {"$TUTORIAL007", 56},
        {"", string_id::missing},
        {"HELLO", string_id::missing},
        {"$TUTORIA", string_id::missing},
        {"$TUTORIAX1", string_id::missing},
        {"$tutorial1", string_id::missing},
        {"x$TUTORIAL1", string_id::missing},
        {"$TUTORIAL\t2", 51},
        {"$TUTORIAL-2147483648", -2147483599},
    };
    for (const auto& [text, id] : cases) {
        EXPECT_EQ(labelTextToStringId(text), id) << text;
    }
    EXPECT_THROW(labelTextToStringId("$TUTORIAL"), std::invalid_argument);
    EXPECT_THROW(labelTextToStringId("$TUTORIALx"), std::invalid_argument);
    EXPECT_THROW(labelTextToStringId("$TUTORIAL x1"), std::invalid_argument);
    // A number that does not fit 32 bits throws out_of_range.
    EXPECT_THROW(labelTextToStringId("$TUTORIAL99999999999"), std::out_of_range);
    // The sum would no longer fit 32 bits.
    EXPECT_THROW(labelTextToStringId("$TUTORIAL2147483647"), std::out_of_range);
    // 2147483598 plus 49 is exactly 2147483647, the largest sum that still fits.
    EXPECT_EQ(labelTextToStringId("$TUTORIAL2147483598"), 2147483647);
}

// Solid and sensor boxes share the static type, friction 0.2, no bounce and the default collision
// filter; only the Spike tag makes a sensor and sets user data 1.
TEST(LevelBodies, SensorsAndSolidsCarryTheirMaterial)
{
    b2World world(b2Vec2(0, 9.8f));
    b2Body* solid = createBoxBody(world, {1, 2}, {3, 1});
    b2Body* sensor = createBoxBody(world, {4, 5}, {1, 0.5f}, SensorTag::Spike);
    for (b2Body* body : {solid, sensor}) {
        EXPECT_EQ(body->GetType(), b2_staticBody);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.f);
        EXPECT_FLOAT_EQ(fixture->GetRestitutionThreshold(), 1.f);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    }
    EXPECT_FALSE(solid->GetFixtureList()->IsSensor());
    EXPECT_EQ(solid->GetFixtureList()->GetUserData().pointer, 0u);
    EXPECT_TRUE(sensor->GetFixtureList()->IsSensor());
    EXPECT_EQ(sensor->GetFixtureList()->GetUserData().pointer, 1u);
    // The first argument becomes the body's position.
    EXPECT_EQ(sensor->GetPosition(), b2Vec2(4, 5));
}

} // namespace
