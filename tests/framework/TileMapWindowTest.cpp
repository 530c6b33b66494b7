#include "framework/Error.hpp"
#include "framework/TileMap.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Two 16-pixel tiles side by side: red, then blue.
sf::Texture twoTiles()
{
    sf::Image image;
    image.create(32, 16, sf::Color::Red);
    for (unsigned x = 16; x < 32; ++x) {
        for (unsigned y = 0; y < 16; ++y) {
            image.setPixel(x, y, sf::Color::Blue);
        }
    }
    sf::Texture texture;
    EXPECT_TRUE(texture.loadFromImage(image));
    return texture;
}

// A row of `count` 16-pixel tiles.
zup::Clip tileClip(int count)
{
    zup::Clip clip;
    clip.init({16, 16}, {0, 0, 16 * count, 16}, 0, {0, 0});
    return clip;
}

TEST(TileMap, SixVerticesPerCell)
{
    const sf::Texture texture = twoTiles();
    zup::TileMap map;
    map.init(texture, tileClip(2));
    map.build({32, 32}, {0, 1}, {2, 1});

    const sf::VertexArray& v = map.getVertices();
    ASSERT_EQ(v.getVertexCount(), 12u);
    EXPECT_EQ(v.getPrimitiveType(), sf::Triangles);
    const sf::Vector2f positions[] = {{32, 0}, {64, 0}, {32, 32}, {64, 0}, {64, 32}, {32, 32}};
    const sf::Vector2f texCoords[] = {{16, 0}, {32, 0}, {16, 16}, {32, 0}, {32, 16}, {16, 16}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(v[6 + i].position, positions[i]) << i;
        EXPECT_EQ(v[6 + i].texCoords, texCoords[i]) << i;
        EXPECT_EQ(v[6 + i].color, sf::Color::White);
    }
    EXPECT_EQ(v[0].position, sf::Vector2f(0, 0));
    EXPECT_EQ(v[4].texCoords, sf::Vector2f(16, 16));
}

TEST(TileMap, Errors)
{
    const sf::Texture texture = twoTiles();
    zup::TileMap map;
    try {
        map.build({32, 32}, {0, 1}, {2, 1});
        FAIL() << "built without a tileset";
    } catch (const zup::Exception& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "Error message: You have to call zup::TileMap::init prior to zup::TileMap::build!\n\n"));
    }

    map.init(texture, tileClip(2));
    map.build({8, 8}, {1}, {1, 1});
    try {
        map.build({32, 32}, {0, 1, 0}, {2, 2});
        FAIL() << "built from too few indices";
    } catch (const zup::Exception& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "Error message: A tile map of 2 x 2 needs 4 tile indices, but only 3 were given\n\n"))
            << e.what();
    }
    EXPECT_EQ(map.getVertices().getVertexCount(), 6u) << "a refused build keeps the old grid";

    EXPECT_THROW(map.build({32, 32}, {0, 2}, {2, 1}), std::out_of_range) << "index equal to the frame count";
}

TEST(TileMap, DrawsWithItsTransformAndTexture)
{
    const sf::Texture texture = twoTiles();
    zup::TileMap map;
    map.init(texture, tileClip(2));
    map.build({8, 8}, {1, 0}, {2, 1});
    map.setPosition(4, 4);

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(32, 32));
    target.clear(sf::Color::Black);
    target.draw(map);
    target.display();
    const sf::Image pixels = target.getTexture().copyToImage();
    EXPECT_EQ(pixels.getPixel(6, 6), sf::Color::Blue);
    EXPECT_EQ(pixels.getPixel(14, 6), sf::Color::Red);
    EXPECT_EQ(pixels.getPixel(2, 2), sf::Color::Black);
    EXPECT_EQ(pixels.getPixel(22, 6), sf::Color::Black);
}

// Red, blue, then a fully transparent tile.
sf::Texture threeTiles(bool smooth)
{
    sf::Image image;
    image.create(48, 16, sf::Color::Transparent);
    for (unsigned x = 0; x < 32; ++x) {
        for (unsigned y = 0; y < 16; ++y) {
            image.setPixel(x, y, x < 16 ? sf::Color::Red : sf::Color::Blue);
        }
    }
    sf::Texture texture;
    EXPECT_TRUE(texture.loadFromImage(image));
    texture.setSmooth(smooth);
    return texture;
}

TEST(TileMap, LeavesOutTransparentCellsAndCellsOutsideTheView)
{
    const sf::Texture texture = threeTiles(false);
    zup::TileMap map;
    map.init(texture, tileClip(3));
    // 100 x 2 cells of 10 pixels: the first row alternates red and empty, the second is blue.
    std::vector<std::uint32_t> tiles(200, 1);
    for (std::size_t x = 0; x < 100; ++x) {
        tiles[x] = x % 2 == 0 ? 0 : 2;
    }
    map.build({10, 10}, tiles, {100, 2});
    EXPECT_EQ(map.getVertices().getVertexCount(), 1200u) << "the grid keeps every cell";

    const sf::View everything(sf::FloatRect(0, 0, 1000, 20));
    EXPECT_EQ(map.countDrawnVertices(everything), 6u * 150);
    // 40 pixels wide from x = 200: cells 20 to 23, and a margin of a cell or
    // two on each side (the view's corners are not exact in floating point).
    const sf::View part(sf::FloatRect(200, 0, 40, 20));
    const auto aroundTheView = [](std::size_t count) { return count >= 6u * (3 + 6) && count <= 6u * (4 + 8); };
    EXPECT_TRUE(aroundTheView(map.countDrawnVertices(part))) << map.countDrawnVertices(part);
    map.setPosition(-100, 0); // the same view now sees cells 30 to 33
    EXPECT_TRUE(aroundTheView(map.countDrawnVertices(part))) << map.countDrawnVertices(part);
    EXPECT_EQ(map.countDrawnVertices(sf::View(sf::FloatRect(2000, 0, 40, 20))), 0u);

    // Drawing through a part of the grid shows what the whole grid showed.
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(40, 20));
    target.setView(part);
    target.clear(sf::Color::Green);
    target.draw(map);
    target.display();
    const sf::Image pixels = target.getTexture().copyToImage();
    EXPECT_EQ(pixels.getPixel(5, 5), sf::Color::Red);    // cell 30
    EXPECT_EQ(pixels.getPixel(15, 5), sf::Color::Green); // cell 31, empty
    EXPECT_EQ(pixels.getPixel(15, 15), sf::Color::Blue);

    // Without alpha blending an empty cell overwrites what lies below.
    target.clear(sf::Color::Green);
    target.draw(map, sf::RenderStates(sf::BlendNone));
    target.display();
    EXPECT_EQ(target.getTexture().copyToImage().getPixel(15, 5), sf::Color::Transparent);
}

TEST(TileMap, SmoothTexturesKeepEmptyCellsNextToPictures)
{
    // Smoothing samples the blue pixels beside the empty frame: it shows a seam.
    const sf::Texture texture = threeTiles(true);
    zup::TileMap map;
    map.init(texture, tileClip(3));
    map.build({10, 10}, {2, 2}, {2, 1});
    EXPECT_EQ(map.countDrawnVertices(sf::View(sf::FloatRect(0, 0, 20, 10))), 12u);
}

} // namespace
