#pragma once

#include <box2d/b2_world_callbacks.h>

// Raises `dead` when the ball begins to touch a spike sensor and `won` when it
// begins to touch the goal. The ball is the only dynamic body, so every contact
// involves it and the other fixture need not be looked at.
class SpikeContactListener : public b2ContactListener {
public:
    ~SpikeContactListener() override = default;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    bool dead = false;
    bool won = false;
};
