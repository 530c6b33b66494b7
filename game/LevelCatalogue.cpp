/*
 * Maps level-select cards to their packs, looks and positions among the sorted level ids, and
 * builds the config a chosen card hands to the game. Every function here reads the constexpr
 * tables of the catalogue header.
 */
#include "game/LevelCatalogue.hpp"

#include "game/LevelConfig.hpp"

#include <algorithm>
#include <cstdlib>

const LevelLook& lookOfTileset(std::string_view tilesetStem)
{
    for (const LevelLook& look : levelLooks) {
        const std::string_view tileset = look.tileset;
        // Only the part before the last dot is compared; a name without a dot is compared whole.
        if (tileset.substr(0, tileset.rfind('.')) == tilesetStem) {
            return look;
        }
    }
    return levelLooks[0];
}

const LevelPack& packOfCard(std::size_t card)
{
    // Card 17 falls in pack 17 / 15 = 1; at() throws for a card past the last pack.
    return levelPacks.at(card / packSize);
}

LevelLook lookOfCard(std::size_t card)
{
    const LevelPack& pack = packOfCard(card);
    // Card 32 is two cards into the lost levels (first card 30), so it takes the even look, grass.
    return pack.cardLooks[(card - pack.firstCard) % 2];
}

std::size_t levelPosition(std::size_t card)
{
    // Entries are 1-based: card 0 holds 11, so its level is at index 10.
    return card < levelOrder.size() ? static_cast<std::size_t>(levelOrder[card] - 1) : card;
}

std::optional<std::size_t> cardOfPosition(std::uint64_t position)
{
    const auto card = std::find(levelOrder.begin(), levelOrder.end(), position);
    if (card == levelOrder.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(card - levelOrder.begin());
}

LevelConfig makeLevelConfig(const std::vector<std::string>& levelIds, std::size_t card)
{
    LevelConfig config;
    config.levelIndex = card;
    config.levelId = levelIds.at(levelPosition(card));
    const LevelLook look = lookOfCard(card);
    config.tileset = std::string(look.tileset);
    config.background = std::string(look.background);
    // Masking with 3 yields 0 to 3, one index for each of the four skins.
    config.skin = std::string(ballSkins[static_cast<std::size_t>(std::rand() & 3)]);
    config.showHint = true;
    return config;
}
