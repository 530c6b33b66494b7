#pragma once

#include <cstdint>

class b2World;
struct MapData;

// Whether cells of this id join the merged rows of solid boxes.
bool isSolidTile(std::int32_t id);

// Adds the static bodies of the first tile layer: horizontal runs of solid
// cells merged into one box each, slopes, spikes and the goal.
void createLevelGeometry(b2World& world, const MapData& map);
