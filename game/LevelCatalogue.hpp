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

// The levels the level select offers: cards in packs, each pack a grid of
// five columns and three rows. A card shows a level by its position among the
// sorted level ids and draws it with a tileset and a background.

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
    std::string_view background; // behind the level select while the pack shows
    // The look of its cards at an even and at an odd distance from its first card.
    std::array<LevelLook, 2> cardLooks;
    // Its cards are firstCard to firstCard + packSize - 1: set from the pack's
    // place in levelPacks, never written in a row.
    std::size_t firstCard = 0;
};

inline constexpr std::size_t packColumns = 5;
inline constexpr std::size_t packRows = 3;
inline constexpr std::size_t packSize = packColumns * packRows;

// The packs in tab order, each pack's firstCard set from its place.
template <std::size_t count> constexpr std::array<LevelPack, count> numberedPacks(std::array<LevelPack, count> packs)
{
    for (std::size_t pack = 0; pack < count; ++pack) {
        packs[pack].firstCard = pack * packSize;
    }
    return packs;
}

// Grass in the first pack, metal in the second; the lost levels alternate,
// starting with grass.
inline constexpr auto levelPacks = numberedPacks(std::to_array<LevelPack>({
    {string_id::grasslands, asset_id::backgroundForest, {grassLook, grassLook}},
    {string_id::factory, asset_id::backgroundCity, {metalLook, metalLook}},
    {string_id::lostLevels, asset_id::backgroundForest, {grassLook, metalLook}},
}));

// Card i shows the level at this 1-based position of the sorted level ids,
// one row of packSize cards for each pack. A position no entry names is loaded
// but never offered (assets/levels/LEVELS.md lists those as "not offered").
inline constexpr auto levelOrder = std::to_array<std::uint64_t>({
    11, 1,  16, 2,  3,  8,  13, 10, 15, 12, 9,  5,  17, 14, 18, // grasslands
    19, 20, 21, 22, 23, 24, 33, 26, 27, 25, 32, 30, 31, 29, 28, // factory
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, // lost levels
});

inline constexpr std::size_t cardCount = levelOrder.size();

// A level no card shows is built with this look. tools/levels/build_levels.py
// takes the tilesets of the level files from these tables through the program
// tools/levels/level-facts.cpp, which it compiles: any spelling the compiler
// accepts is read as the game reads it.
inline constexpr LevelLook unofferedLook = grassLook;

// A hole in the tables would otherwise show up only when its card is played.
static_assert(levelOrder.size() == levelPacks.size() * packSize,
              "level catalogue: levelOrder needs one row of packSize entries for each pack of levelPacks");
static_assert(std::ranges::find(levelOrder, 0u) == levelOrder.end(),
              "level catalogue: a levelOrder entry is 0 (each card needs a level position from 1 up)");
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

// The level of card `card`, its tileset and background, a random skin and
// the hint on. levelIds (sorted) must hold the card's position.
LevelConfig makeLevelConfig(const std::vector<std::string>& levelIds, std::size_t card);
