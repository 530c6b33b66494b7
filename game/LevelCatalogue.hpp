#pragma once

#include "app/AssetIds.hpp"
#include "texts/StringIds.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelConfig;

// The levels the level select offers: 45 cards in three packs of fifteen, each
// pack a grid of five columns and three rows. A card shows a level by its
// position among the sorted level ids and draws it with a tileset and a
// background.

// The pictures a level is drawn with.
struct LevelLook {
    std::string_view tileset;
    std::string_view background;
};

inline constexpr LevelLook grassLook{asset_id::grassTileset, asset_id::backgroundForest};
inline constexpr LevelLook metalLook{asset_id::metalTileset, asset_id::backgroundCity};
inline constexpr std::array<LevelLook, 2> levelLooks{grassLook, metalLook};
// The asset loading (app/) loads the tilesets of levelTilesets for the levels.
static_assert(levelLooks[0].tileset == levelTilesets[0] && levelLooks[1].tileset == levelTilesets[1]);

// The look whose tileset has this name without its extension
// ("metal_tileset"); the grass look for any other name.
const LevelLook& lookOfTileset(std::string_view tilesetStem);

struct LevelPack {
    StringId caption;            // the text of its tab
    std::size_t firstCard = 0;   // its cards are firstCard to firstCard + packSize - 1
    std::string_view background; // behind the level select while the pack shows
    // The look of its cards at an even and at an odd distance from its first card.
    std::array<LevelLook, 2> cardLooks;
};

inline constexpr std::size_t packColumns = 5;
inline constexpr std::size_t packRows = 3;
inline constexpr std::size_t packSize = packColumns * packRows;

// Grass in the first pack, metal in the second; the lost levels alternate,
// starting with grass.
inline constexpr std::array<LevelPack, 3> levelPacks{{
    {string_id::grasslands, 0, asset_id::backgroundForest, {grassLook, grassLook}},
    {string_id::factory, packSize, asset_id::backgroundCity, {metalLook, metalLook}},
    {string_id::lostLevels, 2 * packSize, asset_id::backgroundForest, {grassLook, metalLook}},
}};

// Card i shows the level at this 1-based position of the sorted level ids.
// Positions 4, 6 and 7 are loaded but never offered.
inline constexpr std::array<std::uint64_t, levelPacks.size() * packSize> levelOrder{
    11, 1,  16, 2,  3,  8,  13, 10, 15, 12, 9,  5,  17, 14, 18, // grasslands
    19, 20, 21, 22, 23, 24, 33, 26, 27, 25, 32, 30, 31, 29, 28, // factory
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, // lost levels
};

inline constexpr std::size_t cardCount = levelOrder.size();

// A level no card shows is built with this look (tools/levels/build_levels.py
// reads this header for the tilesets of the level files).
inline constexpr LevelLook unofferedLook = grassLook;

// A hole in the tables would otherwise show up only when its card is played.
// A row shorter than a pack leaves zeros at the end of levelOrder.
static_assert(std::ranges::find(levelOrder, 0u) == levelOrder.end(),
              "level catalogue: a levelOrder entry is 0 (each card needs a level position from 1 up, "
              "each pack a row of packSize entries)");
static_assert(
    [] {
        for (std::size_t card = 0; card < levelOrder.size(); ++card) {
            for (std::size_t other = 0; other < card; ++other) {
                if (levelOrder[other] == levelOrder[card]) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "level catalogue: two levelOrder entries show the same level position");
static_assert(
    [] {
        for (std::size_t pack = 0; pack < levelPacks.size(); ++pack) {
            if (levelPacks[pack].firstCard != pack * packSize) {
                return false;
            }
        }
        return true;
    }(),
    "level catalogue: pack p of levelPacks starts at card p * packSize");

// Prefixes of the ball's animation states, one picked at random per level start.
inline constexpr std::array<std::string_view, 4> ballSkins{"base", "metal", "voltorb", "zombie"};

// The pack a card belongs to; card < cardCount.
const LevelPack& packOfCard(std::size_t card);

// The tileset and background card `card` (< cardCount) draws its level with.
LevelLook lookOfCard(std::size_t card);

// Where card `card`'s level stands in the sorted level ids (0-based); for an
// index beyond the cards, which no card has, the index itself.
std::size_t levelPosition(std::size_t card);

// The card that offers the level at this 1-based position, if one does.
std::optional<std::size_t> cardOfPosition(std::uint64_t position);

// The position a level file's name states: its first two characters as a
// number when they are digits followed by '-' ("01-opposites-attract.json");
// the shipped files are named so that this is their sorted position.
std::optional<std::uint64_t> statedPosition(std::string_view fileName);

// The level of card `card`, its tileset and background, a random skin and
// the hint on. levelIds (sorted) must hold the card's position.
LevelConfig makeLevelConfig(const std::vector<std::string>& levelIds, std::size_t card);
