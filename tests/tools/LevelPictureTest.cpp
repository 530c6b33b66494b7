// level-render shows each tile as the game draws it: the frame the game's clip
// cuts from the tileset, not a square at the tileset's grid of its own.
#include "tools/render/LevelPicture.hpp"
#include "app/AssetIds.hpp"
#include "app/AssetLoading.hpp"
#include "framework/Clip.hpp"
#include "game/MapData.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/LevelLoading.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path sourceDir(TARNWICK_SOURCE_DIR);

struct PictureCase {
    const char* level;
    const char* tileset; // the picture its tileset reference names
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.level;
}

class LevelPictureTiles : public ::testing::TestWithParam<PictureCase> {};

// Every opaque pixel of every cell's frame lands unchanged in the picture,
// which is drawn at one image pixel per world pixel. The ball's start and the
// labels of these levels lie over empty cells only.
TEST_P(LevelPictureTiles, EveryTileCellShowsItsFrame)
{
    const fs::path levelPath = sourceDir / "assets" / "levels" / GetParam().level;
    const fs::path graphics = sourceDir / "assets" / "graphics";
    const sf::Image picture =
        level_picture::renderLevel(levelPath, sourceDir / "tools" / "assetgen" / "font_glyphs.txt");

    sf::Image tileset;
    ASSERT_TRUE(tileset.loadFromFile((graphics / GetParam().tileset).string()));
    const zup::Clip clip = zup::valueOrThrow(clipLoader(graphics / (std::string(GetParam().tileset) + ".clip")));
    const MapData data(tiled::loadLevel(levelPath));
    ASSERT_EQ(picture.getSize(), sf::Vector2u(data.width * data.tileWidth, data.height * data.tileHeight));

    std::size_t opaque = 0;
    std::size_t differing = 0;
    std::string firstDifference;
    for (std::uint32_t row = 0; row < data.height; ++row) {
        for (std::uint32_t column = 0; column < data.width; ++column) {
            const std::int32_t id = data.tileAt(column, row);
            const sf::IntRect& frame = clip.frames.at(tile::frameOf(id));
            for (int y = 0; y < frame.height; ++y) {
                for (int x = 0; x < frame.width; ++x) {
                    const sf::Color expected =
                        tileset.getPixel(static_cast<unsigned>(frame.left + x), static_cast<unsigned>(frame.top + y));
                    if (expected.a != 255) {
                        continue;
                    }
                    ++opaque;
                    if (picture.getPixel(column * data.tileWidth + static_cast<unsigned>(x),
                                         row * data.tileHeight + static_cast<unsigned>(y)) != expected &&
                        differing++ == 0) {
                        firstDifference = "tile " + std::to_string(id) + " at column " + std::to_string(column) +
                                          ", row " + std::to_string(row) + ", pixel (" + std::to_string(x) + ", " +
                                          std::to_string(y) + ")";
                    }
                }
            }
        }
    }
    EXPECT_GT(opaque, 0u);
    EXPECT_EQ(differing, 0u) << differing << " of " << opaque
                             << " opaque tile pixels differ from their frames, the first: " << firstDifference;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPictureTiles,
                         ::testing::Values(PictureCase{"08-flip-over.json", asset_id::grassTileset},
                                           PictureCase{"19-lift-off.json", asset_id::metalTileset}),
                         [](const ::testing::TestParamInfo<PictureCase>& param) {
                             return std::string(param.param.level).substr(0, 2);
                         });

} // namespace
