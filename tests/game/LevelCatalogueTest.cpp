// The looks of the level catalogue as the level tools find them by a
// tileset's name.
#include "game/LevelCatalogue.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

TEST(LevelCatalogue, TilesetNamesFindTheirLookAndOtherNamesTheGrassOne)
{
    const std::pair<const char*, std::string_view> cases[] = {
        {"grass_tileset", "background-forest.png"},
        {"metal_tileset", "background-city.png"},
        {"metal_tileset.png", "background-forest.png"},
        {"", "background-forest.png"},
    };
    for (const auto& [name, background] : cases) {
        EXPECT_EQ(lookOfTileset(name).background, background) << name;
    }
    EXPECT_EQ(lookOfTileset("metal_tileset").tileset, "metal_tileset.png");
}

} // namespace
