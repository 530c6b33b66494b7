#pragma once

#include "framework/Error.hpp"
#include "game/tiled/FiniteMapModel.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiled {

// The largest map side the game accepts, in tiles.
inline constexpr std::uint32_t maxMapSide = 4096;

// The most cells a level may have. Every cell can become a physics body of
// about a kilobyte and six vertices of the drawn map, so one attempt at the
// largest level builds well under 100 MB; the shipped levels have at most
// about 1500 cells.
inline constexpr std::size_t maxMapCells = 65536;

// Reads one level file. Throws (an exception derived from std::exception) when
// the file cannot be read, is not valid JSON, lacks a key or holds a value of
// the wrong type, and also when the map is one the game could not play (see
// checkPlayable).
FiniteMapModel loadLevel(const std::filesystem::path& path);

// The same from the file's text; `source` names the file in messages.
FiniteMapModel parseLevel(const std::string& text, const std::string& source);

// Throws zup::Exception naming `source` (the file) and the reason when the
// game could not play the map: no tile layer, a first tile layer with fewer
// than width x height ids, no object group, no object without text (the ball's
// start) in the first object group, a side of 0 or more than 4096 tiles, more
// than maxMapCells cells, or a label of the first object group that names no string.
void checkPlayable(const FiniteMapModel& map, const std::string& source);

// Throws zup::Exception naming `source` when a cell of the first tile
// layer has no picture in a tileset of `tileCount` tiles (ids 1 to tileCount,
// 0 for an empty cell), which includes every id carrying the editor's flip
// and rotation bits.
void checkTileIds(const FiniteMapModel& map, std::size_t tileCount, const std::string& source);

// The position a level file's name states: its first two characters as a
// number when they are digits followed by '-' ("01-opposites-attract.json").
std::optional<std::uint64_t> statedPosition(std::string_view fileName);

// A card shows a level by its position in the sorted level folder, and a file
// named NN-slug is meant to stand at position NN. The error names the files
// when two state one position or one stands at another position (a stray file
// would shift every later card). `names` are the folder's level file names in
// any order, `folder` names the folder; names that state no position are not
// checked themselves, but they do count where they stand.
zup::Expected<void> checkLevelPositions(std::vector<std::string> names, const std::filesystem::path& folder);

} // namespace tiled
