/*
 * These tests draw box2d shapes through BoxDebugRenderer onto a transparent 160 x 160 render
 * texture and check single pixels. The expected positions imply 32 pixels per metre: the 3 x 1 box
 * centred at (1.5, 0.5) covers pixels 0 to 95 by 0 to 31, and the ball at (2, 3) with radius 0.5
 * is a disc of radius 16 around (64, 96). Solid shapes are filled with the half-transparent
 * overlay colour.
 */
#include "game/BoxDebugRenderer.hpp"
#include "game/LevelBodies.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The overlay over a fully transparent target: the colour channels come out
// at half strength, the alpha as drawn.
void expectOverlay(const sf::Image& image, unsigned x, unsigned y, sf::Color drawn)
{
    const sf::Color pixel = image.getPixel(x, y);
    SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
    // With alpha blending over a transparent pixel, each channel becomes drawn * 128 / 255 and the
    // alpha stays 128; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(pixel.r, drawn.r * 128 / 255, 1);
    EXPECT_NEAR(pixel.g, drawn.g * 128 / 255, 1);
    EXPECT_NEAR(pixel.b, drawn.b * 128 / 255, 1);
    EXPECT_EQ(pixel.a, 128);
}

void expectEmpty(const sf::Image& image, unsigned x, unsigned y)
{
    EXPECT_EQ(image.getPixel(x, y), sf::Color::Transparent) << "pixel " << x << ", " << y;
}

class BoxDebugRendererWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texture.create(160, 160));
        texture.clear(sf::Color::Transparent);
    }

    sf::Image picture()
    {
        // display() must come before reading the texture, or the copy may not hold what was drawn.
        texture.display();
        return texture.getTexture().copyToImage();
    }

    sf::RenderTexture texture;
};

TEST_F(BoxDebugRendererWindow, DrawsTheWorldsBoxesAndBall)
{
    b2World world(b2Vec2(0, 9.8f));
    createBoxBody(world, {1.5f, 0.5f}, {3, 1});
    createBallBody(world, {2, 3}, 0.5f, {0.5f, 0.5f, 0.4f});
    BoxDebugRenderer renderer(texture);
    // With only the shape bit set, DebugDraw calls just the shape methods.
    renderer.SetFlags(b2Draw::e_shapeBit);
    world.SetDebugDraw(&renderer);
    world.DebugDraw();
    const auto image = picture();

    // The overlay colours of (0.5, 0.9, 0.5) and (0.9, 0.7, 0.7) under toOverlayColor's
    // truncation.
    const sf::Color solid(127, 229, 127);
    const sf::Color ball(229, 178, 178);
    // The box fills pixels (0, 0) to (96, 32).
    for (auto [x, y] : {std::pair{0u, 0u}, {95u, 0u}, {0u, 31u}, {95u, 31u}, {48u, 16u}}) {
        expectOverlay(image, x, y, solid);
    }
    for (auto [x, y] : {std::pair{96u, 0u}, {0u, 32u}, {96u, 32u}}) {
        expectEmpty(image, x, y);
    }
    // The ball: a disc of radius 16 around (64, 96).
    for (auto [x, y] : {std::pair{64u, 96u}, {50u, 96u}, {77u, 96u}, {64u, 82u}, {64u, 109u}}) {
        expectOverlay(image, x, y, ball);
    }
    // (52, 84) lies inside the ball's bounding square but about 17 pixels from its centre, so
    // outside the disc.
    for (auto [x, y] : {std::pair{46u, 96u}, {82u, 96u}, {64u, 78u}, {64u, 113u}, {52u, 84u}}) {
        expectEmpty(image, x, y);
    }
}

TEST_F(BoxDebugRendererWindow, OutlinesKeepTheDefaultFillAndOtherCallsDrawNothing)
{
    BoxDebugRenderer renderer(texture);
    const b2Vec2 square[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const b2Color white(1, 1, 1);
    renderer.DrawPolygon(square, 4, white);
    renderer.DrawCircle({4, 2}, 0.5f, white);
    renderer.DrawSegment({0, 4}, {4, 4}, white);
    renderer.DrawPoint({1, 4.5f}, 5, white);
    b2Transform transform;
    transform.SetIdentity();
    renderer.DrawTransform(transform);
    const auto image = picture();

    // The outline lies outside the shape; the inside keeps SFML's default fill.
    const sf::Color outline(255, 255, 255);
    // The square's top edge is at 1 m = 32 px, so y = 31 is outline; the circle at (4, 2) with
    // radius 0.5 has its top at y = 48, so y = 47 is outline.
    expectOverlay(image, 48, 31, outline);
    // The inside of the outlined shape is opaque white, so the outline methods leave the fill as
    // it was.
    EXPECT_EQ(image.getPixel(64, 64), sf::Color::White);
    expectOverlay(image, 128, 47, outline);
    EXPECT_EQ(image.getPixel(128, 64), sf::Color::White);
    expectEmpty(image, 64, 128); // segment
    expectEmpty(image, 32, 144); // point
}

} // namespace
