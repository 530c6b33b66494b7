#pragma once

#include <array>
#include <string_view>

// The resource ids of the assets the code asks for by name: a file's name in
// its asset folder. A ".clip" or ".anim" description is found under its
// picture's id with that ending added.
namespace asset_id {

inline constexpr const char* cursor = "cursor.png";
inline constexpr const char* title = "title.png";
inline constexpr const char* iconSheet = "pixel-ui-icons.png";
inline constexpr const char* iconClip = "pixel-ui-icons.png.clip";
inline constexpr const char* ballSheet = "ball.png";
inline constexpr const char* ballAnimations = "ball.png.anim";
inline constexpr const char* lineSheet = "lines.png";
inline constexpr const char* lineAnimations = "lines.png.anim";
inline constexpr const char* grassTileset = "grass_tileset.png";
inline constexpr const char* metalTileset = "metal_tileset.png";
inline constexpr const char* backgroundForest = "background-forest.png";
inline constexpr const char* backgroundCity = "background-city.png";
inline constexpr const char* backgroundTrees = "background-trees.png";

inline constexpr const char* guiFont = "pico-8-tgui.ttf";
inline constexpr const char* sceneFont = "pico-8.ttf";
inline constexpr const char* theme = "Pico8.txt";
inline constexpr const char* playlist = "playlist.json";

inline constexpr const char* buzzRed = "buzzRed.wav";
inline constexpr const char* buzzBlue = "buzzBlue.wav";
inline constexpr const char* winFanfare = "win_fanfare.wav";
inline constexpr const char* loseFanfare = "lose_fanfare.wav";

} // namespace asset_id

// The tilesets the level select draws levels with, and the sprite sheets the
// game scene packs into one atlas of this size with the level's tileset.
inline constexpr std::array<std::string_view, 2> levelTilesets{asset_id::grassTileset, asset_id::metalTileset};
inline constexpr std::array<std::string_view, 2> levelSpritesheets{asset_id::ballSheet, asset_id::lineSheet};
inline constexpr unsigned levelAtlasSize = 1024;
