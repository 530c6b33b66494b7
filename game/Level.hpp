#pragma once

#include "game/Polarity.hpp"
#include "game/SpikeContactListener.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
struct MapData;

// A magnet cell: it pushes or pulls the ball while the ball has a colour.
struct Magnet {
    float x = 0.f; // metres, the centre of its cell
    float y = 0.f;
    Polarity polarity = Polarity::Red;
};

// A text of the level, drawn in the world at its object's position.
struct LevelLabel {
    float x = 0.f; // pixels
    float y = 0.f;
    std::int32_t stringId = 0;
};

// The live level of one attempt: the world with the geometry and the ball,
// the magnets, the labels and the state of play. A restart builds a new one.
class Level {
public:
    // Throws when a label text cannot be turned into a string id, or when the
    // map has no object without text to start the ball at.
    explicit Level(const MapData& map);
    ~Level();
    // The world keeps a pointer to the contact listener inside.
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // What play does to the level: the simulation starts it, runs its timer
    // and colours the ball.
    void start() { started_ = true; }
    void addElapsed(float seconds) { elapsed_ += seconds; }
    void setPolarity(Polarity polarity) { polarity_ = polarity; }

    // The physics: the simulation pushes the ball and steps the world, the
    // scene hangs its collider drawer on the world.
    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    b2Body& ball() { return *ball_; }
    const b2Body& ball() const { return *ball_; }

    const std::vector<Magnet>& magnets() const { return magnets_; }
    // Raises the dead and won flags during a world step.
    const SpikeContactListener& contactListener() const { return contactListener_; }
    Polarity polarity() const { return polarity_; }
    bool started() const { return started_; }
    float elapsed() const { return elapsed_; } // seconds of the attempt
    const std::vector<LevelLabel>& labels() const { return labels_; }

private:
    std::unique_ptr<b2World> world_;
    b2Body* ball_ = nullptr; // owned by the world
    std::vector<Magnet> magnets_;
    SpikeContactListener contactListener_;
    Polarity polarity_ = Polarity::None;
    bool started_ = false;
    float elapsed_ = 0.f;
    std::vector<LevelLabel> labels_;
};
