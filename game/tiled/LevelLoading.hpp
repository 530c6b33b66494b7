#pragma once

#include "game/tiled/FiniteMapModel.hpp"

#include <filesystem>
#include <string>

namespace tiled {

// The largest map side the game accepts, in tiles.
inline constexpr std::uint32_t maxMapSide = 4096;

// Reads one level file. Throws (an exception derived from std::exception) when
// the file cannot be read, is not valid JSON, lacks a key or holds a value of
// the wrong type, and also when the map is one the game could not play: no
// tile layer, a first tile layer with fewer than width x height ids, no object
// group, no object without text (the ball's start) in the first object group,
// or a side of 0 or more than 4096 tiles.
FiniteMapModel loadLevel(const std::filesystem::path& path);

// The same checks on a model that is already read; throws std::runtime_error
// naming what is missing, with `source` (the file) in the message.
void checkPlayable(const FiniteMapModel& map, const std::string& source);

} // namespace tiled
