#pragma once

#include "game/tiled/LabelText.hpp"

#include <cstdint>
#include <string>

class b2World;
struct MapData;

// Tile ids with a meaning of their own beyond their shape.
namespace tile {
inline constexpr std::int32_t redMagnet = 19;
inline constexpr std::int32_t blueMagnet = 31;
} // namespace tile

// Whether cells of this id join the merged rows of solid boxes.
bool isSolidTile(std::int32_t id);

// Adds the static bodies of the first tile layer: horizontal runs of solid
// cells merged into one box each, slopes, spikes and the goal.
void createLevelGeometry(b2World& world, const MapData& map);
