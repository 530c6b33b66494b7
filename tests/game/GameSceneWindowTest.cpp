// The game scene on a real window with the game's own pictures: what it draws
// where, how the ring and the magnet lines follow the ball's colour, and the
// timing of the line frames and the blink; and the end-of-level circle as drawn.
#include "support/FrameTime.hpp"
#include "support/LevelFixtures.hpp"
#include "support/Pixels.hpp"
#include "support/Screenshots.hpp"

#include "app/AssetLoading.hpp"
#include "app/GuiSize.hpp"
#include "app/Settings.hpp"
#include "app/StringProvider.hpp"
#include "framework/Error.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Time.hpp"
#include "framework/Window.hpp"
#include "game/CircleTransition.hpp"
#include "game/GameScene.hpp"
#include "game/Level.hpp"
#include "game/LevelConfig.hpp"
#include "game/MapData.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "ui/Texture.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using testing::HasSubstr;
using testing_support::countColour;
using testing_support::frameOf;
using testing_support::whole;

const std::filesystem::path realAssets = std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";

// 12 x 8 cells of empty sky over a floor, the ball at (3.5, 3.5), one label.
tiled::FiniteMapModel openLevel()
{
    level_fixtures::Cells cells(12, 8, tile::none);
    cells.row(7, 0, 12, tile::ground);
    return cells.model({level_fixtures::ballAt(112, 112), level_fixtures::label("$TUTORIAL1", 40, 50)});
}

tiled::FiniteMapModel withMagnet()
{
    tiled::FiniteMapModel model = openLevel();
    std::get<tiled::TileLayer>(model.layers.front()).data[3 * 12 + 9] = tile::redMagnet;
    return model;
}

const sf::Vector2f ballCentre(3.5f * 32, 3.5f * 32); // world pixels
const sf::Color ground(0, 90,
                       40); // the window is cleared with it; no picture has it
const sf::Color ringRed(255, 0, 0);
const sf::Color ringBlue(0, 0, 255);

// Where the scene puts things in a window at least as tall as 16:9: the
// background and the world fill the full width in a band centred from top to
// bottom, the world's 640 x 360 pixels centred on the ball.
struct Screen {
    float width;
    float height;

    float zoom() const { return width / 640.f; }
    float top() const { return (height - 360.f * zoom()) / 2.f; }
    // The window pixels that the world fills.
    sf::IntRect band() const
    {
        return {0, static_cast<int>(std::round(top())), static_cast<int>(width),
                static_cast<int>(std::round(360.f * zoom()))};
    }
    sf::Transform background() const { return sf::Transform().translate(0.f, top()).scale(zoom(), zoom()); }
    sf::Transform world(sf::Vector2f ball = ballCentre) const
    {
        return sf::Transform().translate(width / 2.f, height / 2.f).scale(zoom(), zoom()).translate(-ball);
    }
};

// Whether the picture shows every opaque texel of `part` of `source` where
// `placement` puts it (from texel coordinates counted from the part's corner
// to window pixels). A texel covers more than a window pixel here, so the
// pixel under its centre shows it.
testing::AssertionResult shows(const sf::Image& picture, const sf::Image& source, const sf::IntRect& part,
                               const sf::Transform& placement)
{
    int looked = 0;
    int wrong = 0;
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            const sf::Color texel =
                source.getPixel(static_cast<unsigned>(part.left + x), static_cast<unsigned>(part.top + y));
            const sf::Vector2f at =
                placement.transformPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (texel.a != 255 || at.x < 0.f || at.y < 0.f || at.x >= static_cast<float>(picture.getSize().x) ||
                at.y >= static_cast<float>(picture.getSize().y)) {
                continue;
            }
            ++looked;
            wrong += picture.getPixel(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)) != texel ? 1 : 0;
        }
    }
    if (looked == 0 || wrong > 0) {
        return testing::AssertionFailure() << wrong << " of " << looked << " texels not shown";
    }
    return testing::AssertionSuccess() << looked << " texels shown";
}

// The smallest rectangle around the pixels in which two pictures differ
// within `area`; empty when they do not.
sf::IntRect changed(const sf::Image& a, const sf::Image& b, const sf::IntRect& area)
{
    int left = area.left + area.width;
    int top = area.top + area.height;
    int right = area.left;
    int bottom = area.top;
    const auto rowBytes = static_cast<std::size_t>(area.width) * 4;
    for (int y = area.top; y < area.top + area.height; ++y) {
        // Most rows are alike: a whole row is compared at once.
        const auto at = (static_cast<std::size_t>(y) * a.getSize().x + static_cast<std::size_t>(area.left)) * 4;
        if (std::memcmp(a.getPixelsPtr() + at, b.getPixelsPtr() + at, rowBytes) == 0) {
            continue;
        }
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    return right <= left ? sf::IntRect() : sf::IntRect(left, top, right - left, bottom - top);
}

// Whether the picture shows `colour` wherever a pixel lies inside the band
// from `inner` to `outer` pixels around `centre`, and nowhere farther than a
// pixel outside that band.
testing::AssertionResult onlyInBand(const sf::Image& picture, sf::Color colour, sf::Vector2f centre, float inner,
                                    float outer)
{
    int missing = 0;
    int stray = 0;
    for (unsigned y = 0; y < picture.getSize().y; ++y) {
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            const bool coloured = picture.getPixel(x, y) == colour;
            missing += !coloured && distance > inner + 1.f && distance < outer - 1.f ? 1 : 0;
            stray += coloured && (distance < inner - 1.f || distance > outer + 1.f) ? 1 : 0;
        }
    }
    if (missing > 0 || stray > 0) {
        return testing::AssertionFailure() << missing << " pixels missing in the band, " << stray << " outside it";
    }
    return testing::AssertionSuccess();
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

    // What one draw of the scene leaves in the window.
    static sf::Image picture(GameScene& scene, bool paused)
    {
        window->getRenderWindow().clear(ground);
        scene.draw(paused);
        return testing_support::capture(window->getRenderWindow());
    }

    static sf::Image image(const std::string& id) { return resources->get<sf::Texture>(id).copyToImage(); }

    // Frame k of the red or blue chain to a magnet `offset` metres from the
    // ball: its 48 x 24 pixels stretched from the ball's edge to the magnet's
    // centre, pointing at the magnet.
    static testing::AssertionResult showsChain(const sf::Image& picture, const std::string& colour, std::size_t k,
                                               sf::Vector2f offset, sf::Vector2f ball)
    {
        const sf::IntRect frame = resources->get<zup::AnimationStates>("lines.png.anim").at(colour).frames.at(k);
        const float metres = std::hypot(offset.x, offset.y);
        sf::Transform placement = Screen{1024, 768}.world(ball);
        placement.translate(ball + offset / metres * 16.f)
            .rotate(std::atan2(offset.y, offset.x) * 180.f / 3.14159265f)
            .scale((metres * 32.f - 16.f) / 48.f, 1.f)
            .translate(0.f, -12.f);
        return shows(picture, image("lines.png"), frame, placement);
    }

    static inline std::unique_ptr<zup::Window> window;
    static inline std::unique_ptr<zup::ResourceManager> resources;

    VideoSettings video;
    StringProvider strings{Language::English};
    MapData map{openLevel()};
    Level level{map};
    // The same level with one red magnet in cell (9, 3).
    MapData magnetMap{withMagnet()};
    Level magnetLevel{magnetMap};

    // Puts the ball of both levels where the magnet is `offset` metres from
    // it; the ball's centre in world pixels.
    sf::Vector2f placeBall(sf::Vector2f offset)
    {
        const b2Vec2 at(9.5f - offset.x, 3.5f - offset.y);
        level.ball().SetTransform(at, 0.f);
        magnetLevel.ball().SetTransform(at, 0.f);
        return {at.x * 32.f, at.y * 32.f};
    }
    void setPolarity(Polarity polarity)
    {
        level.setPolarity(polarity);
        magnetLevel.setPolarity(polarity);
    }
    LevelConfig config{0, "open", "grass_tileset.png", "base", "background-forest.png", false};
};

TEST_F(GameSceneWindow, DrawsTheLevelAroundTheBall)
{
    const auto scene = makeScene(config);
    const Screen screen{1024, 768};
    const sf::Image drawn = picture(*scene, true); // the HUD left out, it is looked at below
    EXPECT_TRUE(testing_support::saveScreenshot(drawn, "game-scene-open.png"));

    // The ball's first idle frame, centred in the world's band.
    const sf::IntRect ball = resources->get<zup::AnimationStates>("ball.png.anim").at("base_quor_idle").frames[0];
    EXPECT_TRUE(shows(drawn, image("ball.png"), ball,
                      screen.world() * sf::Transform().translate(ballCentre - sf::Vector2f(16, 16))));

    // A floor cell shows tile 26, an empty cell the background through the
    // clear tile 13, and so does the world left of the map.
    const sf::IntRect floorTile =
        resources->get<zup::Clip>("grass_tileset.png.clip").frames[tile::frameOf(tile::ground)];
    EXPECT_TRUE(shows(drawn, image("grass_tileset.png"), floorTile,
                      screen.world() * sf::Transform().translate(4 * 32, 7 * 32)));
    const sf::Image background = image("background-forest.png");
    const sf::FloatRect sky = (screen.background().getInverse() * screen.world()).transformRect({256, 160, 32, 32});
    const sf::Vector2f skyCorner(std::round(sky.left), std::round(sky.top));
    EXPECT_TRUE(shows(drawn, background,
                      {static_cast<int>(skyCorner.x), static_cast<int>(skyCorner.y), static_cast<int>(sky.width),
                       static_cast<int>(sky.height)},
                      screen.background() * sf::Transform().translate(skyCorner)));
    EXPECT_TRUE(shows(drawn, background, {0, 0, 200, 360}, screen.background()));

    // A 4:3 window: the world is letterboxed above and below.
    EXPECT_EQ(drawn.getPixel(5, 95), ground);
    EXPECT_EQ(drawn.getPixel(5, 672), ground);

    // The timer: in the text colour with a dark outline, centred at the top of
    // the window.
    const sf::Image withHud = picture(*scene, false);
    const sf::IntRect timer = changed(withHud, drawn, {0, 0, 1024, 90});
    EXPECT_NEAR(timer.left + timer.width / 2.f, 512.f, 2.f);
    EXPECT_GT(countColour(withHud, sf::Color(255, 241, 232), timer), 20);
    EXPECT_GT(countColour(withHud, sf::Color::Black, timer), 0) << "the outline";
}

TEST_F(GameSceneWindow, CamerasFollowAWindowReCreatedUnderTheLevel)
{
    // The options screen, opened from the pause screen, re-creates the window.
    const auto scene = makeScene(config);
    window->changeResolution({1280, 720});
    const Screen screen{1280, 720};
    const sf::Image drawn = picture(*scene, true);
    const sf::Image withHud = picture(*scene, false);
    window->changeResolution({1024, 768});

    EXPECT_EQ(drawn.getSize(), sf::Vector2u(1280, 720));
    EXPECT_TRUE(shows(drawn, image("background-forest.png"), {0, 0, 200, 360}, screen.background()))
        << "16:9 fills the window";
    const sf::IntRect ball = resources->get<zup::AnimationStates>("ball.png.anim").at("base_quor_idle").frames[0];
    EXPECT_TRUE(shows(drawn, image("ball.png"), ball,
                      screen.world() * sf::Transform().translate(ballCentre - sf::Vector2f(16, 16))));
    const sf::IntRect timer = changed(withHud, drawn, {0, 0, 1280, 60});
    EXPECT_NEAR(timer.left + timer.width / 2.f, 640.f, 2.f) << "the timer stays centred";
}

// The HUD at every UI scale the options offer, on a display of 96 and one of
// 144 DPI, in windows from the smallest the game is played in up: the time,
// the frame rate and the start prompt lie wholly inside the window, where a cut
// text would reach its edge. A text keeps its size where it has room, and where
// it has not it shrinks no further than it must.
TEST_F(GameSceneWindow, HudTextsFitTheWindowAtEveryUiScale)
{
    struct Restore {
        ~Restore()
        {
            window->changeResolution({1024, 768});
            setUiScale(1.f);
            setDpiSource(nullptr);
        }
    } restore;
    video.showFps = true;
    Level startedLevel(map);
    startedLevel.start();
    const auto waiting = makeScene(config);
    const auto started = std::make_unique<GameScene>(*window, *resources, video, strings, startedLevel, map, config);
    // 120 frames a second to show; the ball idles in both, so their worlds look alike.
    for (GameScene* scene : {waiting.get(), started.get()}) {
        scene->update(frameOf(sf::microseconds(8333)));
        scene->playIdle();
    }

    struct Display {
        DpiSource dpi;
        const char* name;
    };
    // Units of 31 and 47 pixels at scale 1.
    const std::vector<Display> displays{{[] { return 96u; }, "96 DPI"}, {[] { return 144u; }, "144 DPI"}};
    constexpr float margin = 10.f; // the time's distance from the top
    constexpr int scaleSteps = 10; // 1.0 to 2.0 in tenths
    std::vector<std::vector<int>> fullPromptWidth(displays.size(), std::vector<int>(scaleSteps + 1));
    // The widest window first: there every text has room at the size it asks for.
    for (const sf::Vector2u size :
         {sf::Vector2u(1920, 1080), sf::Vector2u(1280, 720), sf::Vector2u(1024, 768), sf::Vector2u(800, 600)}) {
        window->changeResolution(size);
        const sf::IntRect inside(1, 1, static_cast<int>(size.x) - 2, static_cast<int>(size.y) - 2);
        const float room = static_cast<float>(size.x) - 2.f * margin;
        const sf::Image world = picture(*waiting, true); // whatever the scale
        for (std::size_t display = 0; display < displays.size(); ++display) {
            setDpiSource(displays[display].dpi);
            for (int step = 0; step <= scaleSteps; ++step) {
                const float scale = 1.f + 0.1f * static_cast<float>(step);
                setUiScale(scale);
                const sf::Image all = picture(*waiting, false);
                const sf::Image withoutPrompt = picture(*started, false);
                const sf::IntRect prompt = changed(all, withoutPrompt, whole(all));
                const sf::IntRect timeAndRate = changed(withoutPrompt, world, whole(all));
                const auto where = [&](const sf::IntRect& r) {
                    std::ostringstream text;
                    text << size.x << "x" << size.y << " on " << displays[display].name << " at UI scale " << scale
                         << ": drawn at (" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
                    return text.str();
                };
                sf::IntRect overlap;
                EXPECT_TRUE(inside.intersects(prompt, overlap) && overlap == prompt)
                    << "the start prompt, " << where(prompt);
                EXPECT_TRUE(inside.intersects(timeAndRate, overlap) && overlap == timeAndRate)
                    << "the time and the frame rate, " << where(timeAndRate);
                int& full = fullPromptWidth[display][static_cast<std::size_t>(step)];
                if (size.x == 1920) {
                    full = prompt.width;
                }
                EXPECT_TRUE(prompt.width == full || (prompt.width < full && prompt.width >= 0.9f * room))
                    << "the start prompt, " << full << " wide with room, " << where(prompt);
            }
        }
    }
}

TEST_F(GameSceneWindow, RingAndLinesFollowTheBallsColour)
{
    const auto scene = makeScene(config);
    const Screen screen{1024, 768};
    struct Case {
        Polarity polarity;
        sf::Color ring;
    };
    for (const Case& c : {Case{Polarity::Red, ringRed}, Case{Polarity::Blue, ringBlue}}) {
        level.setPolarity(c.polarity);
        // From the ball's edge, 16 world pixels from its centre, to 3 pixels beyond.
        EXPECT_TRUE(onlyInBand(picture(*scene, true), c.ring, {512, 384}, 16 * screen.zoom(), 19 * screen.zoom()))
            << static_cast<int>(c.polarity);
    }
    level.setPolarity(Polarity::None);
    const sf::Image neutral = picture(*scene, true);
    EXPECT_EQ(countColour(neutral, ringRed, whole(neutral)) + countColour(neutral, ringBlue, whole(neutral)), 0)
        << "no ring";
    EXPECT_FALSE(resources->get<sf::Font>("pico-8.ttf").getTexture(10).isSmooth()) << "sharp label text";

    // What the magnet adds to the picture beyond its own cell.
    const auto magnetScene =
        std::make_unique<GameScene>(*window, *resources, video, strings, magnetLevel, magnetMap, config);
    const auto lineDrawn = [&](Polarity polarity, sf::Vector2f offset) {
        setPolarity(polarity);
        const sf::Vector2f ball = placeBall(offset);
        const sf::Image withMagnet = picture(*magnetScene, true);
        const sf::IntRect added = changed(withMagnet, picture(*scene, true), whole(withMagnet));
        const sf::FloatRect cell = screen.world(ball).transformRect({9 * 32 - 1, 3 * 32 - 1, 34, 34});
        return !cell.contains(static_cast<float>(added.left), static_cast<float>(added.top)) ||
               !cell.contains(static_cast<float>(added.left + added.width - 1),
                              static_cast<float>(added.top + added.height - 1));
    };
    EXPECT_TRUE(lineDrawn(Polarity::Red, {5.99f, 0.f}));
    EXPECT_FALSE(lineDrawn(Polarity::Red, {6.f, 0.f})) << "no line at 6 metres";
    EXPECT_FALSE(lineDrawn(Polarity::None, {0.f, 3.f})) << "a neutral ball has no lines";

    setPolarity(Polarity::Red);
    EXPECT_TRUE(showsChain(picture(*magnetScene, true), "red", 0, {5.99f, 0.f}, placeBall({5.99f, 0.f})));

    // A magnet at the ball's very centre: no direction, no division by zero;
    // what it draws stays on the ball.
    placeBall({0.f, 0.f});
    const sf::Image red = picture(*magnetScene, true);
    setPolarity(Polarity::None);
    const sf::Image none = picture(*magnetScene, true);
    EXPECT_NE(changed(red, none, {512 - 20, 384 - 20, 40, 40}), sf::IntRect()) << "drawn inside the ball";
    const sf::IntRect redOnly = changed(red, none, whole(red)); // with the ring
    sf::IntRect overlap;
    EXPECT_TRUE(sf::IntRect(512 - 32, 384 - 32, 64, 64).intersects(redOnly, overlap) && overlap == redOnly)
        << redOnly.left << ", " << redOnly.top << ", " << redOnly.width << " x " << redOnly.height;

    setPolarity(Polarity::Blue);
    const sf::Vector2f above = placeBall({0.f, 5.f});       // the magnet straight below
    magnetScene->update(frameOf(sf::microseconds(100001))); // the second line frame
    EXPECT_TRUE(showsChain(picture(*magnetScene, true), "blue", 1, {0.f, 5.f}, above));
}

TEST_F(GameSceneWindow, LineFramesAlternateAndTheBallBlinks)
{
    const auto scene = std::make_unique<GameScene>(*window, *resources, video, strings, magnetLevel, magnetMap, config);
    setPolarity(Polarity::Red);
    const sf::Vector2f ball = placeBall({0.f, 5.f});
    scene->update(frameOf(sf::microseconds(100000)));
    EXPECT_TRUE(showsChain(picture(*scene, true), "red", 0, {0.f, 5.f}, ball))
        << "exactly one period does not advance yet";
    scene->update(frameOf(sf::microseconds(1)));
    EXPECT_TRUE(showsChain(picture(*scene, true), "red", 1, {0.f, 5.f}, ball));
    scene->update(frameOf(sf::microseconds(100000)));
    EXPECT_TRUE(showsChain(picture(*scene, true), "red", 0, {0.f, 5.f}, ball));
    EXPECT_EQ(scene->fpsText(), "10");

    // Idle until the countdown runs out, then the blink plays once. A fresh
    // countdown of 0 blinks again at once, so look over a few blinks.
    std::srand(7);
    const auto& idle = scene->ballStates().at("base_quor_idle").frames;
    const auto& blink = scene->ballStates().at("base_quor_blink").frames;
    scene->playIdle();
    EXPECT_EQ(scene->blinkCountdown() % 1000000, 0);
    EXPECT_LE(scene->blinkCountdown(), 4000000);
    scene->update(frameOf(sf::microseconds(scene->blinkCountdown() + 1)));
    EXPECT_EQ(scene->animation().getCurrentFrame(), blink[0]);
    bool idleAgain = false;
    for (int i = 0; i < 30 && !idleAgain; ++i) {
        scene->update(frameOf(sf::microseconds(66667))); // a little over a frame of 15 a second
        idleAgain = std::find(idle.begin(), idle.end(), scene->animation().getCurrentFrame()) != idle.end();
    }
    EXPECT_TRUE(idleAgain) << "back to idle after the blink";
}

// A level's tiles as its tileset pictures them, to tell the pixels of a drawn
// frame that show a colour none of their tiles has.
class TileColours {
public:
    TileColours(const MapData& map, const sf::Image& tileset, const zup::Clip& clip)
        : map_(map), tileset_(tileset), clip_(clip), colours_(clip.frames.size())
    {
        for (std::size_t frame = 0; frame < clip.frames.size(); ++frame) {
            const sf::IntRect& f = clip.frames[frame];
            for (int y = f.top; y < f.top + f.height; ++y) {
                for (int x = f.left; x < f.left + f.width; ++x) {
                    colours_[frame].push_back(
                        tileset.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).toInteger());
                }
            }
            std::sort(colours_[frame].begin(), colours_[frame].end());
        }
    }

    // Whether every pixel of `band` in `shot` (the world placed by `world`,
    // from world to window pixels) that lies on opaque tiles for a window
    // pixel around it shows a texel of those tiles. The ball and its ring,
    // within `keepOut` world pixels of `ball`, cover the tiles.
    testing::AssertionResult showsOnlyTheTiles(const sf::Image& shot, const sf::IntRect& band,
                                               const sf::Transform& world, sf::Vector2f ball, float keepOut) const
    {
        const sf::Transform toWorld = world.getInverse();
        const float reach = toWorld.transformRect({0.f, 0.f, 1.f, 1.f}).width; // one window pixel
        int foreign = 0;
        sf::Vector2i first;
        for (int y = band.top; y < band.top + band.height; ++y) {
            for (int x = band.left; x < band.left + band.width; ++x) {
                const sf::Vector2f at =
                    toWorld.transformPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (std::hypot(at.x - ball.x, at.y - ball.y) < keepOut ||
                    !isForeign(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).toInteger(), at,
                               reach)) {
                    continue;
                }
                first = foreign == 0 ? sf::Vector2i(x, y) : first;
                ++foreign;
            }
        }
        if (foreign > 0) {
            return testing::AssertionFailure() << foreign << " pixels show no texel of their tiles, the first at ("
                                               << first.x << ", " << first.y << ")";
        }
        return testing::AssertionSuccess();
    }

private:
    // Whether the world pixels within `reach` of `at` are all opaque and none
    // of their tiles has the colour.
    bool isForeign(std::uint32_t colour, sf::Vector2f at, float reach) const
    {
        const auto left = static_cast<int>(std::floor(at.x - reach));
        const auto right = static_cast<int>(std::floor(at.x + reach));
        const auto top = static_cast<int>(std::floor(at.y - reach));
        const auto bottom = static_cast<int>(std::floor(at.y + reach));
        const auto tw = static_cast<int>(map_.tileWidth);
        const auto th = static_cast<int>(map_.tileHeight);
        if (left < 0 || top < 0 || right >= static_cast<int>(map_.width) * tw ||
            bottom >= static_cast<int>(map_.height) * th) {
            return false;
        }
        bool known = false;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const std::uint32_t frame =
                    tile::frameOf(map_.tileAt(static_cast<std::uint32_t>(x / tw), static_cast<std::uint32_t>(y / th)));
                const sf::IntRect& f = clip_.frames.at(frame);
                if (tileset_.getPixel(static_cast<unsigned>(f.left + x % tw), static_cast<unsigned>(f.top + y % th))
                        .a != 255) {
                    return false;
                }
                known = known || std::binary_search(colours_[frame].begin(), colours_[frame].end(), colour);
            }
        }
        return !known;
    }

    const MapData& map_;
    const sf::Image& tileset_;
    const zup::Clip& clip_;
    std::vector<std::vector<std::uint32_t>> colours_;
};

TEST_F(GameSceneWindow, ScrollingTilesShowOnlyTheirOwnTexels)
{
    // A level of the game as it is played: the ball rolls along the ground,
    // and the camera with it, by fractions of a world pixel.
    const MapData flipOver(resources->get<tiled::FiniteMapModel>("08-flip-over.json"));
    Level played(flipOver);
    const sf::Image tileset = image(config.tileset);
    const TileColours tiles(flipOver, tileset, resources->get<zup::Clip>(config.tileset + ".clip"));

    for (const sf::Vector2u size : {sf::Vector2u(1024, 768), sf::Vector2u(1280, 1024)}) { // zoom 1.6 and 2
        window->changeResolution(size);
        const auto scene = std::make_unique<GameScene>(*window, *resources, video, strings, played, flipOver, config);
        const Screen screen{static_cast<float>(size.x), static_cast<float>(size.y)};
        // Every sixteenth of a world pixel across and down: at some of these
        // the tile joins fall on the centres of window pixels.
        for (int step = 0; step < 16; ++step) {
            const b2Vec2 at(5.5f + static_cast<float>(step) / 16.f / 32.f,
                            10.5f + static_cast<float>(step * 5 % 16) / 16.f / 32.f);
            played.ball().SetTransform(at, 0.f);
            const sf::Vector2f ball(at.x * 32.f, at.y * 32.f);
            EXPECT_TRUE(tiles.showsOnlyTheTiles(picture(*scene, true), screen.band(), screen.world(ball), ball, 24.f))
                << size.x << " x " << size.y << ", ball at (" << ball.x << ", " << ball.y << ")";
        }
    }
    window->changeResolution({1024, 768});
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

// The end-of-level circle as drawn: a round disc in the colour of the
// result, around the window's centre.
TEST(CircleTransitionWindow, DrawsARoundDiscInTheColourOfTheResult)
{
    struct Case {
        bool won;
        sf::Color colour;
    };
    for (const Case& c : {Case{true, sf::Color(255, 241, 232)}, Case{false, sf::Color(255, 0, 77)}}) {
        CircleTransition circle({400, 300}, c.won);
        circle.advance(sf::microseconds(250000)); // a quarter of the width
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(400, 300));
        target.clear(ground);
        target.draw(circle.shape);
        target.display();
        EXPECT_TRUE(onlyInBand(target.getTexture().copyToImage(), c.colour, {200, 150}, 0.f, 100.f)) << c.won;
    }
}

} // namespace
