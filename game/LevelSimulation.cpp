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
    : soundEvents_(events), level_(attempt), input_(controller), settings_(inputSettings)
{
}

void LevelSimulation::update(const zup::Time& time)
{
    const float dt = time.deltaTime;
    // The ball hangs at its start until the frame after the start action.
    if (!level_.started()) {
        if (input_.isStartTriggered()) {
            level_.start();
        }
        return;
    }

    // Before the step, so the frame that touches a spike or the goal counts.
    const SpikeContactListener& contacts = level_.contactListener();
    if (!contacts.dead && !contacts.won) {
        level_.addElapsed(dt);
    }

    // Red wins when both colours are held.
    if (input_.isMagnetizeRedActive()) {
        level_.setPolarity(Polarity::Red);
    } else if (input_.isMagnetizeBlueActive()) {
        level_.setPolarity(Polarity::Blue);
    } else {
        level_.setPolarity(Polarity::None);
    }

    const b2Vec2 force =
        magnetForce(level_.ball().GetPosition(), level_.magnets(), level_.polarity(), settings_.sameColorAttracts);
    if (force.Length() > 0.f) {
        if (level_.polarity() == Polarity::Red) {
            soundEvents_.emplace_back(RedBuzz{});
        } else {
            soundEvents_.emplace_back(BlueBuzz{});
        }
    }
    // Waking every frame keeps the ball from ever falling asleep.
    level_.ball().ApplyForceToCenter(force, true);
    level_.world().Step(dt, physics::velocityIterations, physics::positionIterations);
}
