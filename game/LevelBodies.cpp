/*
 * Creates the Box2D world and the three kinds of bodies a level is made of: a dynamic circle for
 * the ball, static boxes that are either solid or tagged sensors, and static triangles. Each
 * function adds a body to the given world, gives it one fixture and returns the body, which the
 * world owns.
 */
#include "game/LevelBodies.hpp"

#include "game/PhysicsConstants.hpp"

#include <box2d/box2d.h>

std::unique_ptr<b2World> createWorld()
{
    return std::make_unique<b2World>(b2Vec2(physics::gravityX, physics::gravityY));
}

b2Body* createBallBody(b2World& world, const b2Vec2& position, float radius, const FixtureProperties& properties)
{
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = position;
    b2Body* body = world.CreateBody(&bodyDef);

    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = properties.density;
    fixtureDef.friction = properties.friction;
    fixtureDef.restitution = properties.restitution;
    // Impacts slower than this threshold do not bounce, so a resting ball does not jitter.
    fixtureDef.restitutionThreshold = physics::restitutionThreshold;
    body->CreateFixture(&fixtureDef);
    return body;
}

b2Body* createBoxBody(b2World& world, const b2Vec2& centre, const b2Vec2& size, std::optional<SensorTag> tag)
{
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position = centre;
    b2Body* body = world.CreateBody(&bodyDef);

    b2PolygonShape shape;
    // SetAsBox takes half extents, so a size of 1 by 1 spans 0.5 either side of the centre.
    shape.SetAsBox(size.x / 2.f, size.y / 2.f);
    if (!tag) {
        // Solid boxes use the shorthand, so friction and restitution stay at Box2D's fixture
        // defaults.
        body->CreateFixture(&shape, physics::staticDensity);
        return body;
    }
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.isSensor = true;
    fixtureDef.density = physics::staticDensity;
    fixtureDef.friction = physics::staticFriction;
    fixtureDef.restitution = physics::staticRestitution;
    fixtureDef.restitutionThreshold = physics::restitutionThreshold;
    // The tag's value (1 for spike, 2 for goal) goes into the user data for the contact listener
    // to read; untagged fixtures keep 0.
    fixtureDef.userData.pointer = static_cast<std::uintptr_t>(*tag);
    body->CreateFixture(&fixtureDef);
    return body;
}

b2Body* createTriangleBody(b2World& world, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c)
{
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    // No position is set, so the body sits at the origin and the points act as world coordinates.
    b2Body* body = world.CreateBody(&bodyDef);

    const b2Vec2 points[3] = {a, b, c};
    b2PolygonShape shape;
    // Set builds the convex hull, which is why the points may come in any order.
    shape.Set(points, 3);
    body->CreateFixture(&shape, physics::staticDensity);
    return body;
}
