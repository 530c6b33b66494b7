#include "game/LevelSimulation.hpp"

#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "framework/Time.hpp"
#include "game/Level.hpp"
#include "game/PhysicsConstants.hpp"

#include <box2d/box2d.h>

b2Vec2 magnetForce(const b2Vec2& ball, const std::vector<Magnet>& magnets, Polarity polarity, bool sameColorAttracts)
{
    b2Vec2 force(0.f, 0.f);
    if (polarity == Polarity::None) {
        return force;
    }
    const Polarity effective = sameColorAttracts ? opposite(polarity) : polarity;
    for (const auto& magnet : magnets) {
        const b2Vec2 offset = ball - b2Vec2(magnet.x, magnet.y);
        const float distance = offset.Length();
        // A ball exactly on a magnet's centre has no direction to move in;
        // dividing by the zero distance would poison the world with NaNs.
        if (distance >= physics::magnetReach || distance == 0.f) {
            continue;
        }
        const float sign = effective == magnet.polarity ? 1.f : -1.f;
        // Single precision, in this order: divide, scale, sign, add.
        float fx = offset.x / distance;
        float fy = offset.y / distance;
        fx = fx * physics::magnetForce;
        fy = fy * physics::magnetForce;
        fx = fx * sign;
        fy = fy * sign;
        force.x = force.x + fx;
        force.y = force.y + fy;
    }
    return force;
}

LevelSimulation::LevelSimulation(std::vector<SoundEvent>& events, Level& attempt, InputController& controller,
                                 const InputSettings& inputSettings)
    : soundEvents(events), level(attempt), input(controller), settings(inputSettings)
{
}

void LevelSimulation::update(const zup::Time& time)
{
    const float dt = time.deltaTime;
    // The ball hangs at its start until the frame after the start action.
    if (!level.started) {
        level.started = input.isStartTriggered();
        return;
    }

    // Before the step, so the frame that touches a spike or the goal counts.
    if (!level.contactListener.dead && !level.contactListener.won) {
        level.elapsed += dt;
    }

    // Red wins when both colours are held.
    if (input.isMagnetizeRedActive()) {
        level.polarity = Polarity::Red;
    } else if (input.isMagnetizeBlueActive()) {
        level.polarity = Polarity::Blue;
    } else {
        level.polarity = Polarity::None;
    }

    const b2Vec2 force =
        magnetForce(level.ball->GetPosition(), level.magnets, level.polarity, settings.sameColorAttracts);
    if (force.Length() > 0.f) {
        if (level.polarity == Polarity::Red) {
            soundEvents.emplace_back(RedBuzz{});
        } else {
            soundEvents.emplace_back(BlueBuzz{});
        }
    }
    // Waking every frame keeps the ball from ever falling asleep.
    level.ball->ApplyForceToCenter(force, true);
    level.world->Step(dt, physics::velocityIterations, physics::positionIterations);
}
