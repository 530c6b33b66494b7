#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class b2Body;
class b2World;
struct b2Vec2;

// The material of the ball's fixture.
struct FixtureProperties {
    float density = 0.f;
    float friction = 0.f;
    float restitution = 0.f;
};

// What a sensor fixture's user data holds; fixtures without a tag hold 0.
enum class SensorTag : std::uintptr_t { Spike = 1, Goal = 2 };

// A new world with the level's gravity.
std::unique_ptr<b2World> createWorld();

// A dynamic body at `position` (metres) with one circle fixture centred on it.
b2Body* createBallBody(b2World& world, const b2Vec2& position, float radius, const FixtureProperties& properties);

// A static body centred at `centre` with one box fixture of the full `size`;
// with a tag the fixture is a sensor carrying that tag.
b2Body* createBoxBody(b2World& world, const b2Vec2& centre, const b2Vec2& size, std::optional<SensorTag> tag = {});

// A static body at the origin with one triangle fixture of the three points
// (world metres, in any order).
b2Body* createTriangleBody(b2World& world, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c);
