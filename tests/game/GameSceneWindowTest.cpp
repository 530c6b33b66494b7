// The game scene on a real window with the game's own pictures: what it sets
// up, how the ring and the magnet lines follow the ball's colour, and the
// timing of the line frames and the blink.
#include "support/LevelFixtures.hpp"

#include "app/AssetLoading.hpp"
#include "app/Settings.hpp"
#include "app/StringProvider.hpp"
#include "framework/Error.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Time.hpp"
#include "framework/Window.hpp"
#include "game/GameScene.hpp"
#include "game/Level.hpp"
#include "game/LevelConfig.hpp"
#include "game/MapData.hpp"
#include "game/Tiles.hpp"
#include "ui/Texture.hpp"

#include <SFML/Graphics/Font.hpp>
#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using testing::HasSubstr;

const std::filesystem::path realAssets = std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";

zup::Time frameOf(sf::Int64 microseconds)
{
    zup::Time time;
    time.elapsed = sf::microseconds(microseconds);
    time.deltaTime = static_cast<float>(microseconds) / 1000000.f;
    return time;
}

// 12 x 8 cells of empty sky over a floor, the ball at (3.5, 3.5), one label.
tiled::FiniteMapModel openLevel()
{
    std::vector<std::int32_t> tiles(96, 0);
    for (std::size_t x = 0; x < 12; ++x) {
        tiles[84 + x] = 26;
    }
    return level_fixtures::makeModel(12, 8, tiles,
                                     {level_fixtures::ballAt(112, 112), level_fixtures::label("$TUTORIAL1", 40, 50)});
}

class GameSceneWindow : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = std::make_unique<zup::Window>();
        window->open({1024, 768}, "scene", false);
        ui::Texture::setDefaultSmooth(false);
        resources = std::make_unique<zup::ResourceManager>(loadResources(realAssets));
    }
    static void TearDownTestSuite()
    {
        resources.reset();
        window.reset();
    }

    std::unique_ptr<GameScene> makeScene(const LevelConfig& levelConfig)
    {
        return std::make_unique<GameScene>(*window, *resources, video, strings, level, map, levelConfig);
    }

    static inline std::unique_ptr<zup::Window> window;
    static inline std::unique_ptr<zup::ResourceManager> resources;

    VideoSettings video;
    StringProvider strings{Language::English};
    MapData map{openLevel()};
    Level level{map};
    LevelConfig config{0, "open", "grass_tileset.png", "base", "background-forest.png", false};
};

TEST_F(GameSceneWindow, BuildsItsLookOnce)
{
    const auto scene = makeScene(config);
    EXPECT_EQ(scene->ballSprite().getOrigin(), sf::Vector2f(16, 16));
    EXPECT_EQ(scene->ring().getRadius(), 16.f);
    EXPECT_EQ(scene->ring().getOrigin(), sf::Vector2f(16, 16));
    EXPECT_EQ(scene->ring().getOutlineThickness(), 3.f);
    EXPECT_EQ(scene->ring().getPointCount(), 30u);
    EXPECT_EQ(scene->lineSprite().getOrigin(), sf::Vector2f(0, 12));
    EXPECT_EQ(scene->text().getFillColor(), sf::Color(255, 241, 232));
    EXPECT_EQ(scene->text().getOutlineThickness(), 0.5f);

    // Tiles, ball and lines all come from the one atlas texture.
    EXPECT_EQ(scene->ballSprite().getTexture(), &scene->atlas().getTexture());
    EXPECT_EQ(scene->lineSprite().getTexture(), &scene->atlas().getTexture());
    const sf::VertexArray& tiles = scene->tileMap().getVertices();
    ASSERT_EQ(tiles.getVertexCount(), 96u * 6u);
    // An empty cell shows tile 13 (frame 12), the floor tile 26 (frame 25).
    const auto corner = [&](std::size_t frame) {
        const sf::IntRect rect = scene->tilesetClip().frames[frame];
        return sf::Vector2f(static_cast<float>(rect.left), static_cast<float>(rect.top));
    };
    EXPECT_EQ(tiles[0].texCoords, corner(12));
    EXPECT_EQ(tiles[84 * 6].texCoords, corner(25));

    // A 4:3 window: the world is letterboxed above and below; the HUD is the window.
    EXPECT_FLOAT_EQ(scene->worldCamera().view.getViewport().top, 0.125f);
    EXPECT_FLOAT_EQ(scene->backgroundCamera().view.getViewport().height, 0.75f);
    EXPECT_EQ(scene->hudCamera().view.getSize(), sf::Vector2f(1024, 768));
}

TEST_F(GameSceneWindow, CamerasFollowAWindowReCreatedUnderTheLevel)
{
    // The options screen, opened from the pause screen, re-creates the window.
    const auto scene = makeScene(config);
    window->changeResolution({1280, 720});
    scene->draw(false);
    EXPECT_EQ(scene->hudCamera().view.getSize(), sf::Vector2f(1280, 720)) << "the timer stays centred";
    EXPECT_EQ(scene->hudCamera().view.getCenter(), sf::Vector2f(640, 360));
    EXPECT_FLOAT_EQ(scene->worldCamera().view.getViewport().top, 0.f) << "16:9 fills the window";
    EXPECT_FLOAT_EQ(scene->backgroundCamera().view.getViewport().height, 1.f);
    window->changeResolution({1024, 768});
}

TEST_F(GameSceneWindow, RingAndLinesFollowTheBallsColour)
{
    // One red magnet in cell (9, 3), 6 metres right of the ball's start; the
    // ball is moved around it.
    tiled::FiniteMapModel model = openLevel();
    std::get<tiled::TileLayer>(model.layers.front()).data[3 * 12 + 9] = tile::redMagnet;
    const MapData magnetMap(model);
    Level magnetLevel(magnetMap);
    const auto scene = std::make_unique<GameScene>(*window, *resources, video, strings, magnetLevel, magnetMap, config);
    const auto moveBall = [&](float x, float y) {
        magnetLevel.ball().SetTransform({x, y}, 0.f);
        return sf::Vector2f(x * 32, y * 32);
    };
    const sf::Vector2f ball(3.5f * 32, 3.5f * 32); // at its start, the magnet just out of reach

    magnetLevel.setPolarity(Polarity::Red);
    scene->draw(false);
    EXPECT_EQ(scene->ring().getOutlineColor(), sf::Color(255, 0, 0));
    EXPECT_EQ(scene->ring().getPosition(), ball);
    EXPECT_FALSE(resources->get<sf::Font>("pico-8.ttf").getTexture(10).isSmooth()) << "sharp label text";
    EXPECT_EQ(scene->worldCamera().view.getCenter(), ball) << "the camera follows the ball";
    EXPECT_EQ(scene->lineSprite().getScale(), sf::Vector2f(1, 1)) << "no line drawn at 6 metres";

    const sf::Vector2f above = moveBall(9.5f, 3.5f - 5.99f); // the magnet straight below
    scene->draw(false);
    EXPECT_NEAR(scene->lineSprite().getScale().x, (5.99f - 0.5f) * 32 / 48, 1e-4);
    EXPECT_NEAR(scene->lineSprite().getRotation(), 90.f, 1e-3);
    EXPECT_EQ(scene->lineSprite().getPosition(), above + sf::Vector2f(0, 16));
    EXPECT_EQ(scene->lineSprite().getTextureRect(), scene->lineStates().at("red").frames[0]);

    magnetLevel.setPolarity(Polarity::Blue);
    scene->update(frameOf(100001)); // the second line frame
    scene->draw(true);
    EXPECT_EQ(scene->ring().getOutlineColor(), sf::Color(0, 0, 255));
    EXPECT_EQ(scene->lineSprite().getTextureRect(), scene->lineStates().at("blue").frames[1]);

    magnetLevel.setPolarity(Polarity::None);
    moveBall(9.5f, 3.5f - 3.f); // a line to it would be shorter
    scene->draw(false);
    EXPECT_EQ(scene->ring().getOutlineColor(), sf::Color(0, 0, 0, 0));
    EXPECT_NEAR(scene->lineSprite().getScale().x, (5.99f - 0.5f) * 32 / 48, 1e-4) << "a neutral ball has no lines";

    // A magnet at the ball's very centre: no direction, no division by zero.
    magnetLevel.setPolarity(Polarity::Red);
    scene->drawMagnetLine(ball, {0, 0});
    EXPECT_EQ(scene->lineSprite().getPosition(), ball);
}

TEST_F(GameSceneWindow, LineFramesAlternateAndTheBallBlinks)
{
    const auto scene = makeScene(config);
    scene->update(frameOf(100000));
    EXPECT_EQ(scene->lineFrame(), 0u) << "exactly one period does not advance yet";
    scene->update(frameOf(1));
    EXPECT_EQ(scene->lineFrame(), 1u);
    scene->update(frameOf(100000));
    EXPECT_EQ(scene->lineFrame(), 0u);
    EXPECT_EQ(scene->fpsText(), "10");

    // Idle until the countdown runs out, then the blink plays once. A fresh
    // countdown of 0 blinks again at once, so look over a few blinks.
    std::srand(7);
    const auto& idle = scene->ballStates().at("base_quor_idle").frames;
    const auto& blink = scene->ballStates().at("base_quor_blink").frames;
    scene->playIdle();
    EXPECT_EQ(scene->blinkCountdown() % 1000000, 0);
    EXPECT_LE(scene->blinkCountdown(), 4000000);
    scene->update(frameOf(scene->blinkCountdown() + 1));
    EXPECT_EQ(scene->animation().getCurrentFrame(), blink[0]);
    bool idleAgain = false;
    for (int i = 0; i < 30 && !idleAgain; ++i) {
        scene->update(frameOf(66667)); // a little over a frame of 15 a second
        idleAgain = std::find(idle.begin(), idle.end(), scene->animation().getCurrentFrame()) != idle.end();
    }
    EXPECT_TRUE(idleAgain) << "back to idle after the blink";
}

TEST_F(GameSceneWindow, MissingPartsStopTheConstruction)
{
    LevelConfig noTileset = config;
    noTileset.tileset = "nope.png";
    EXPECT_THAT([&] { makeScene(noTileset); },
                testing::ThrowsMessage<zup::Exception>(HasSubstr("Resource with id 'nope.png.clip' is not loaded.")));

    LevelConfig noSkin = config;
    noSkin.skin = "gold";
    EXPECT_THAT([&] { makeScene(noSkin); }, testing::ThrowsMessage<zup::Exception>(HasSubstr("gold_quor_idle")));

    tiled::FiniteMapModel bare = openLevel();
    bare.layers.erase(bare.layers.begin()); // objects only
    const MapData bareMap(bare);
    Level bareLevel(bareMap);
    EXPECT_THAT([&] { GameScene scene(*window, *resources, video, strings, bareLevel, bareMap, config); },
                testing::ThrowsMessage<zup::Exception>(HasSubstr("no tile layer")));
}

} // namespace
