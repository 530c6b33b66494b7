#pragma once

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

// The UI string id of a label text: "$TUTORIAL" followed by a number n gives
// 49 + n; any other text gives 58, which reads as a missing string. Throws
// std::invalid_argument when the prefix is followed by no number and
// std::out_of_range when the id would not fit 32 bits.
std::int32_t labelTextToStringId(const std::string& text);
