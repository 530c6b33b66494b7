#pragma once

#include "game/PhysicsConstants.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every tile id a level may hold: what it is and the body it adds to the
// world. The ids are the level files' numbers and never change. The level
// builder (tools/levels/build_levels.py) reads the names and ids below for its
// legend, so keep each id on one `inline constexpr std::int32_t name = id;` line.
namespace tile {

// The editor's empty cell; levels are read with it replaced by `empty`.
inline constexpr std::int32_t none = 0;
// Slopes two cells wide or tall: the first id carries the whole body, its
// partner (right of it or below it) only the picture.
inline constexpr std::int32_t slopeWideUp = 1;
inline constexpr std::int32_t slopeWideUpEnd = 2;
inline constexpr std::int32_t slopeWideDown = 3;
inline constexpr std::int32_t slopeWideDownEnd = 4;
inline constexpr std::int32_t slopeTallUp = 5;
inline constexpr std::int32_t slopeTallDown = 6;
inline constexpr std::int32_t ceilingWideRight = 7;
inline constexpr std::int32_t ceilingWideRightEnd = 8;
inline constexpr std::int32_t ceilingWideLeft = 9;
inline constexpr std::int32_t ceilingWideLeftEnd = 10;
inline constexpr std::int32_t slopeTallUpEnd = 11;
inline constexpr std::int32_t slopeTallDownEnd = 12;
inline constexpr std::int32_t empty = 13;
inline constexpr std::int32_t goal = 14;
inline constexpr std::int32_t slopeUp = 15;
inline constexpr std::int32_t slopeDown = 16;
inline constexpr std::int32_t ceilingTallRight = 17;
inline constexpr std::int32_t ceilingTallLeft = 18;
inline constexpr std::int32_t redMagnet = 19;
inline constexpr std::int32_t spikesUp = 20;
inline constexpr std::int32_t ceilingRight = 21;
inline constexpr std::int32_t ceilingLeft = 22;
inline constexpr std::int32_t ceilingTallRightEnd = 23;
inline constexpr std::int32_t ceilingTallLeftEnd = 24;
inline constexpr std::int32_t spikesLeft = 25;
inline constexpr std::int32_t ground = 26;
inline constexpr std::int32_t spikesRight = 27;
inline constexpr std::int32_t tuft = 28;
inline constexpr std::int32_t fill = 29;
inline constexpr std::int32_t wall = 30;
inline constexpr std::int32_t blueMagnet = 31;
inline constexpr std::int32_t spikesDown = 32;
inline constexpr std::int32_t groundLeftEdge = 33;
inline constexpr std::int32_t groundRightEdge = 34;
inline constexpr std::int32_t ceiling = 35;
inline constexpr std::int32_t flowers = 36;
inline constexpr std::int32_t crate = 37;
inline constexpr std::int32_t bush = 38;
inline constexpr std::int32_t mushroom = 39;
inline constexpr std::int32_t rock = 40;
inline constexpr std::int32_t sign = 41;
inline constexpr std::int32_t fence = 42;
inline constexpr std::int32_t vines = 43;
inline constexpr std::int32_t backgroundDark = 44;
inline constexpr std::int32_t backgroundBricks = 45;
inline constexpr std::int32_t trunk = 46;
inline constexpr std::int32_t leaves = 47;
inline constexpr std::int32_t torch = 48;

// What a cell adds to the world.
enum class Body {
    None,     // empty cells, decorations, the partners of two-cell slopes
    Solid,    // joins the merged horizontal runs of boxes
    Triangle, // a static triangle, corners in `shape`
    Goal,     // a sensor box, centre and size in `shape`
    Spike,    // a sensor box, centre and size in `shape`
};

struct Kind {
    std::int32_t id;
    std::string_view what; // grass tileset / metal tileset where they differ
    Body body;
    // Triangle: corners (x0, y0, x1, y1, x2, y2); Goal and Spike: centre
    // (x, y) and size (w, h). In cells, from the cell's top-left corner.
    std::array<float, 6> shape;
};

inline constexpr float goalSize = physics::goalSize;

// One row per id, in id order, so that kinds[id] describes id.
inline constexpr std::array<Kind, 49> kinds{{
    {none, "empty (as the editor writes it)", Body::None, {}},
    {slopeWideUp, "slope 2 wide rising to the right, left half", Body::Triangle, {0, 1, 2, 0, 2, 1}},
    {slopeWideUpEnd, "slope 2 wide rising to the right, right half", Body::None, {}},
    {slopeWideDown, "slope 2 wide falling to the right, left half", Body::Triangle, {0, 0, 2, 1, 0, 1}},
    {slopeWideDownEnd, "slope 2 wide falling to the right, right half", Body::None, {}},
    {slopeTallUp, "slope 2 tall rising to the right, top half", Body::Triangle, {0, 2, 1, 0, 1, 2}},
    {slopeTallDown, "slope 2 tall falling to the right, top half", Body::Triangle, {0, 0, 1, 2, 0, 2}},
    {ceilingWideRight, "ceiling slope 2 wide, corner top right, left half", Body::Triangle, {0, 0, 2, 0, 2, 1}},
    {ceilingWideRightEnd, "ceiling slope 2 wide, corner top right, right half", Body::None, {}},
    {ceilingWideLeft, "ceiling slope 2 wide, corner top left, left half", Body::Triangle, {0, 0, 2, 0, 0, 1}},
    {ceilingWideLeftEnd, "ceiling slope 2 wide, corner top left, right half", Body::None, {}},
    {slopeTallUpEnd, "slope 2 tall rising to the right, bottom half", Body::None, {}},
    {slopeTallDownEnd, "slope 2 tall falling to the right, bottom half", Body::None, {}},
    {empty, "empty", Body::None, {}},
    {goal, "goal", Body::Goal, {0.5f, 0.5f, goalSize, goalSize}},
    {slopeUp, "one-cell slope rising to the right", Body::Triangle, {0, 1, 1, 0, 1, 1}},
    {slopeDown, "one-cell slope falling to the right", Body::Triangle, {0, 0, 1, 1, 0, 1}},
    {ceilingTallRight, "ceiling slope 2 tall, corner top right, top half", Body::Triangle, {0, 0, 1, 0, 1, 2}},
    {ceilingTallLeft, "ceiling slope 2 tall, corner top left, top half", Body::Triangle, {0, 0, 1, 0, 0, 2}},
    {redMagnet, "red magnet", Body::Solid, {}},
    {spikesUp, "spikes on the floor, pointing up", Body::Spike, {0.5f, 0.75f, 1, 0.5f}},
    {ceilingRight, "one-cell ceiling slope, corner top right", Body::Triangle, {0, 0, 1, 0, 1, 1}},
    {ceilingLeft, "one-cell ceiling slope, corner top left", Body::Triangle, {0, 0, 1, 0, 0, 1}},
    {ceilingTallRightEnd, "ceiling slope 2 tall, corner top right, bottom half", Body::None, {}},
    {ceilingTallLeftEnd, "ceiling slope 2 tall, corner top left, bottom half", Body::None, {}},
    {spikesLeft, "spikes on a right wall, pointing left", Body::Spike, {0.75f, 0.5f, 0.5f, 1}},
    {ground, "solid ground with a top surface", Body::Solid, {}},
    {spikesRight, "spikes on a left wall, pointing right", Body::Spike, {0.25f, 0.5f, 0.5f, 1}},
    {tuft, "grass tuft / hazard stripes", Body::None, {}},
    {fill, "solid fill (earth / riveted steel)", Body::Solid, {}},
    {wall, "solid wall (bricks / girders)", Body::Solid, {}},
    {blueMagnet, "blue magnet", Body::Solid, {}},
    {spikesDown, "spikes on a ceiling, pointing down", Body::Spike, {0.5f, 0.25f, 1, 0.5f}},
    {groundLeftEdge, "solid ground, top surface and left edge", Body::Solid, {}},
    {groundRightEdge, "solid ground, top surface and right edge", Body::Solid, {}},
    {ceiling, "solid ceiling (underside)", Body::Solid, {}},
    {flowers, "flowers / air vent", Body::None, {}},
    {crate, "solid block (crate)", Body::Solid, {}},
    {bush, "bush / horizontal pipe", Body::None, {}},
    {mushroom, "mushroom / vertical pipe", Body::None, {}},
    {rock, "rock / pipe bend right and down", Body::None, {}},
    {sign, "arrow sign / pipe bend left and down", Body::None, {}},
    {fence, "fence / pipe bend right and up", Body::None, {}},
    {vines, "hanging vines / pipe bend left and up", Body::None, {}},
    {backgroundDark, "background: dark earth / dark wall plate", Body::None, {}},
    {backgroundBricks, "background: old bricks / control screen", Body::None, {}},
    {trunk, "tree trunk / hanging lamp", Body::None, {}},
    {leaves, "leaves / pressure gauge", Body::None, {}},
    {torch, "torch / chain", Body::None, {}},
}};

constexpr bool listedInIdOrder()
{
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].id != static_cast<std::int32_t>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(listedInIdOrder(), "tile::kinds must hold one row per id, in id order");

// The body of `id`; ids outside the table (unknown or flipped) have none.
constexpr Body bodyOf(std::int32_t id)
{
    return id >= 0 && static_cast<std::size_t>(id) < kinds.size() ? kinds[static_cast<std::size_t>(id)].body
                                                                  : Body::None;
}

// The tileset frame that draws `id`: the editor numbers tiles from 1, the
// tileset's frames from 0.
constexpr std::uint32_t frameOf(std::int32_t id)
{
    return static_cast<std::uint32_t>(id) - 1u;
}

} // namespace tile
