/*
 * These tests cover a first-fit packer that copies each tileset or sprite-sheet texture into one
 * canvas texture of fixed size. It keeps a list of free rectangles and moves every frame of the
 * given clips by the spot where the texture landed. Placing a texture takes the first free
 * rectangle large enough, drops it from the list and appends its right and bottom remainders. Each
 * add returns an index counted separately for tilesets and sprite sheets, or an error when nothing
 * fits. firstMisfit runs the same packing on sizes alone.
 */
#include "framework/TextureAtlas.hpp"

#include "support/Corners.hpp"

#include <gmock/gmock.h>

namespace {

using Rects = std::vector<sf::IntRect>;
using testing_support::Corners;
using testing_support::cornersOf;

// EXPECT_TRUE rather than ASSERT_TRUE: a failed upload marks the test failed, but the helper still
// returns a texture, since a fatal assertion cannot leave a function returning a value.
sf::Texture filled(unsigned width, unsigned height, sf::Color color = sf::Color::White)
{
    sf::Image image;
    image.create(width, height, color);
    sf::Texture texture;
    EXPECT_TRUE(texture.loadFromImage(image));
    return texture;
}

// The frames are cut from bounds in steps of frame, row by row, as the test of sixteen tiles below
// shows.
zup::Clip grid(sf::Vector2u frame, sf::IntRect bounds)
{
    zup::Clip clip;
    clip.init(frame, bounds, 0, {0, 0});
    return clip;
}

TEST(TextureAtlas, FirstFitWithRightAndBottomRemainders)
{
    zup::TextureAtlas atlas(1024, 1024);
    EXPECT_EQ(atlas.getFreeAreas(), (Rects{{0, 0, 1024, 1024}}));

    const auto first = atlas.addTileset(filled(256, 128), grid({256, 128}, {0, 0, 256, 128}));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, 0u);
    EXPECT_EQ(cornersOf(atlas.getTileset(0)), (Corners{{0, 0}}));
    // Splitting 1024 x 1024 at a 256 x 128 texture gives the right remainder (1024 - 256 wide, as
    // high as the texture) and the bottom remainder (full width, 1024 - 128 high).
    EXPECT_EQ(atlas.getFreeAreas(), (Rects{{256, 0, 768, 128}, {0, 128, 1024, 896}}));

    // Too low for the first rectangle, so it goes below; sprite sheets count apart.
    const zup::AnimationStates sheet{{"idle", grid({32, 32}, {0, 32, 64, 32})}};
    // The clip's bounds start 32 pixels down the sheet, so its frames land at 128 + 32 = 160.
    const auto second = atlas.addSpritesheet(filled(512, 512), sheet);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, 0u);
    EXPECT_EQ(cornersOf(atlas.getAnimationStates(0).at("idle")), (Corners{{0, 160}, {32, 160}}));
    EXPECT_EQ(atlas.getFreeAreas(), (Rects{{256, 0, 768, 128}, {512, 128, 512, 512}, {0, 640, 1024, 384}}));

    const auto third = atlas.addTileset(filled(100, 100), grid({100, 100}, {0, 0, 100, 100}));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(*third, 1u);
    EXPECT_EQ(cornersOf(atlas.getTileset(1)), (Corners{{256, 0}}));
    // The 100 x 100 texture takes the first listed rectangle; its two remainders go to the end of
    // the list: 1024 - 356 = 668 wide on the right, 128 - 100 = 28 high below.
    EXPECT_EQ(atlas.getFreeAreas(),
              (Rects{{512, 128, 512, 512}, {0, 640, 1024, 384}, {356, 0, 668, 100}, {256, 100, 768, 28}}));
    // Adding textures never grows the canvas.
    EXPECT_EQ(atlas.getTexture().getSize(), sf::Vector2u(1024, 1024));
}

TEST(TextureAtlas, RemaindersOfExactFits)
{
    // A remainder of zero width or height is not listed: 64 x 40 leaves only the 24-pixel strip
    // below, 40 x 64 only the one on the right.
    const std::pair<sf::Vector2u, Rects> cases[] = {
        {{64, 64}, {}},
        {{64, 40}, {{0, 40, 64, 24}}},
        {{40, 64}, {{40, 0, 24, 64}}},
    };
    for (const auto& [size, left] : cases) {
        zup::TextureAtlas atlas(64, 64);
        ASSERT_TRUE(atlas.addTileset(filled(size.x, size.y), grid(size, {0, 0, 64, 64})).has_value());
        EXPECT_EQ(atlas.getFreeAreas(), left) << size.x << " x " << size.y;
    }
}

TEST(TextureAtlas, NoRoomLeavesTheAtlasAsItWas)
{
    zup::TextureAtlas atlas(64, 64);
    ASSERT_TRUE(atlas.addTileset(filled(64, 40), grid({8, 8}, {0, 0, 64, 40})).has_value());
    const Rects before = atlas.getFreeAreas();
    // 65 is wider than the whole atlas; 25 is taller than the 24-pixel strip left below the first
    // texture.
    for (const sf::Vector2u size : {sf::Vector2u(65, 1), sf::Vector2u(8, 25)}) {
        const auto result = atlas.addSpritesheet(filled(size.x, size.y), {});
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "No free space left in the atlas!");
        // A refused add leaves the free list unchanged.
        EXPECT_EQ(atlas.getFreeAreas(), before);
    }
}

TEST(TextureAtlas, CopiesPixelsWithoutBlending)
{
    zup::TextureAtlas atlas(8, 8);
    // Red with alpha 0: if it were blended onto the black canvas, the pixel would stay black.
    const sf::Color clearRed(255, 0, 0, 0);
    ASSERT_TRUE(atlas.addTileset(filled(2, 2, clearRed), grid({2, 2}, {0, 0, 2, 2})).has_value());
    // The second 2 x 2 lands at (2, 0), in the right remainder of the first.
    ASSERT_TRUE(atlas.addTileset(filled(2, 2, sf::Color::Green), grid({2, 2}, {0, 0, 2, 2})).has_value());

    const sf::Image pixels = atlas.getTexture().copyToImage();
    EXPECT_EQ(pixels.getPixel(1, 1), clearRed) << "alpha replaced, not blended";
    EXPECT_EQ(pixels.getPixel(2, 0), sf::Color::Green);
    EXPECT_EQ(pixels.getPixel(7, 7), sf::Color(0, 0, 0, 255)) << "the canvas starts opaque black";
}

TEST(TextureAtlas, MovesEveryFrameWithItsTexture)
{
    zup::TextureAtlas atlas(1024, 1024);
    ASSERT_TRUE(atlas.addTileset(filled(256, 128), grid({16, 16}, {0, 0, 256, 128})).has_value());

    // A 4 x 4 tileset lands at (256, 0).
    const auto tiles = atlas.addTileset(filled(64, 64), grid({16, 16}, {0, 0, 64, 64}));
    ASSERT_TRUE(tiles.has_value());
    const zup::Clip& tileset = atlas.getTileset(*tiles);
    ASSERT_EQ(tileset.frames.size(), 16u);
    const Corners corners = cornersOf(tileset);
    // Row-major order: four frames along the top row, then the next row 16 pixels down, all offset
    // by (256, 0).
    EXPECT_EQ(Corners(corners.begin(), corners.begin() + 5),
              (Corners{{256, 0}, {272, 0}, {288, 0}, {304, 0}, {256, 16}}));
    // The last frame sits at (48, 48) in its texture, plus the texture's offset (256, 0).
    EXPECT_EQ(tileset.frames[15], sf::IntRect(304, 48, 16, 16));
    EXPECT_EQ(tileset.frameSize, sf::Vector2u(16, 16));

    // Clips that cover only part of their texture keep their shape: a 2 x 2
    // block in the corner of a 64 x 64 sheet, and one set in from the left.
    // First fit puts the sheet at (0, 128), below the first texture.
    const zup::AnimationStates sheet{
        {"corner", grid({16, 16}, {0, 0, 32, 32})},
        {"inset", grid({16, 16}, {16, 32, 48, 16})},
    };
    // The bottom remainder of the first texture comes first in the free list, since each placement
    // appends its remainders after the rectangles still listed.
    const auto sprites = atlas.addSpritesheet(filled(64, 64), sheet);
    ASSERT_TRUE(sprites.has_value());
    const zup::AnimationStates& moved = atlas.getAnimationStates(*sprites);
    EXPECT_EQ(cornersOf(moved.at("corner")), (Corners{{0, 128}, {16, 128}, {0, 144}, {16, 144}}));
    // Bounds 48 wide from x = 16 give three 16-pixel frames at x = 16, 32 and 48; the sheet's
    // offset (0, 128) moves y = 32 to 160.
    EXPECT_EQ(cornersOf(moved.at("inset")), (Corners{{16, 160}, {32, 160}, {48, 160}}));
    EXPECT_THROW(atlas.getAnimationStates(*sprites + 1), std::out_of_range);
}

// A clip without frames is a broken asset: the game's own exception, naming
// the clip, as for any other step of a scene's making that must succeed.
TEST(TextureAtlas, ClipsWithoutFramesThrowAndAreNotListed)
{
    // Matches a thrown zup::Exception whose message() equals the given text.
    const auto throwsNaming = [](const std::string& message) {
        return testing::Throws<zup::Exception>(testing::Property(&zup::Exception::message, message));
    };
    zup::TextureAtlas atlas(64, 64);
    EXPECT_THAT([&] { (void)atlas.addTileset(filled(16, 16), zup::Clip{}); },
                throwsNaming("Texture atlas: the tileset has a clip without frames"));
    const zup::AnimationStates sheet{{"full", grid({8, 8}, {0, 0, 16, 16})}, {"empty", zup::Clip{}}};
    EXPECT_THAT([&] { (void)atlas.addSpritesheet(filled(16, 16, sf::Color::Green), sheet); },
                throwsNaming("Texture atlas: the animation state 'empty' has a clip without frames"));
    // Neither failed add is given an index, so both lookups are out of range.
    EXPECT_THROW(atlas.getTileset(0), std::out_of_range);
    EXPECT_THROW(atlas.getAnimationStates(0), std::out_of_range);
    // The space stays taken and the pixels stay; the next entry is number 0,
    // first fit below the two.
    EXPECT_EQ(atlas.getTexture().copyToImage().getPixel(16, 0), sf::Color::Green);
    // The two 16 x 16 textures took (0, 0) and (16, 0); first fit puts this one below them at (0,
    // 16).
    const auto next = atlas.addTileset(filled(16, 16), grid({8, 8}, {0, 0, 16, 16}));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, 0u);
    EXPECT_EQ(atlas.getTileset(0).frames.front(), sf::IntRect(0, 16, 8, 8));
}

TEST(TextureAtlas, DryRunPacksLikeTheAtlas)
{
    const std::vector<sf::Vector2u> fitting{{256, 128}, {512, 512}, {100, 100}};
    // Returns the index of the first size that does not fit when the sizes are packed in order, or
    // nullopt when all fit.
    EXPECT_EQ(zup::TextureAtlas::firstMisfit({1024, 1024}, fitting), std::nullopt);
    EXPECT_EQ(zup::TextureAtlas::firstMisfit({1024, 1024}, {{2048, 2048}, {8, 8}}), 0u);
    // Four quarters fill the atlas exactly; a fifth finds no room.
    const std::vector<sf::Vector2u> quarters(5, {512, 512});
    // Each 512 x 512 quarter leaves remainders that the next one fills exactly, so nothing is left
    // for index 4.
    EXPECT_EQ(zup::TextureAtlas::firstMisfit({1024, 1024}, quarters), 4u);
}

} // namespace
