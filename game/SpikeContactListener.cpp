/*
 * Box2D calls BeginContact when two fixtures start touching. The method finds the sensor fixture
 * and raises dead or won from the tag in that fixture's user data. Nothing here lowers the flags
 * again, so once raised they stay raised. The other three callbacks are empty.
 */
#include "game/SpikeContactListener.hpp"

#include "game/LevelBodies.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

void SpikeContactListener::BeginContact(b2Contact* contact)
{
    b2Fixture* sensor = nullptr;
    // When both fixtures are sensors, only A's tag is read.
    if (contact->GetFixtureA()->IsSensor()) {
        sensor = contact->GetFixtureA();
    } else if (contact->GetFixtureB()->IsSensor()) {
        sensor = contact->GetFixtureB();
    } else {
        return;
    }
    // A sensor whose tag matches neither SensorTag value changes no flag.
    const auto tag = sensor->GetUserData().pointer;
    if (tag == static_cast<std::uintptr_t>(SensorTag::Spike)) {
        dead = true;
    } else if (tag == static_cast<std::uintptr_t>(SensorTag::Goal)) {
        won = true;
    }
}

void SpikeContactListener::EndContact(b2Contact*) {}

void SpikeContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

void SpikeContactListener::PostSolve(b2Contact*, const b2ContactImpulse*) {}
