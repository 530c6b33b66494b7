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

    std::unique_ptr<b2World> world;
    b2Body* ball = nullptr; // owned by the world
    std::vector<Magnet> magnets;
    SpikeContactListener contactListener;
    Polarity polarity = Polarity::None;
    bool started = false;
    float elapsed = 0.f; // seconds of the attempt
    std::vector<LevelLabel> labels;
};
