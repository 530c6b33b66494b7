/*
 * Draws the art into offscreen render textures and saves the results: backgrounds with the logo,
 * ball skins, tileset grids, icons with the cursor, and a mock level scene. save() also fails any
 * picture that shows too few colours. One further test checks that both fonts hold a real glyph
 * for every character the game draws. Textures and the font load under non-fatal expectations, so
 * a missing file shows up as a failure plus an empty drawing rather than stopping the test.
 */
#include "AssetTestSupport.hpp"
#include "support/Screenshots.hpp"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

// Renders the art the way the game shows it and writes the pictures to
// the tests' screenshot folder under the build folder for a person to look at.

using namespace asset_checks;

namespace {

// Built once, at static initialisation, from assetsDir().
const std::filesystem::path graphics = assetsDir() / "graphics";

sf::Texture texture(const std::string& name)
{
    sf::Texture t;
    EXPECT_TRUE(t.loadFromFile((graphics / name).string())) << name;
    return t;
}

sf::Font gameFont()
{
    sf::Font font;
    EXPECT_TRUE(font.loadFromFile((assetsDir() / "fonts" / "pico-8.ttf").string()));
    return font;
}

// The outline is one black pixel at size 20 and above and absent below; the fill defaults to a
// fixed light colour.
void label(sf::RenderTarget& target, const sf::Font& font, const std::string& s, sf::Vector2f at, unsigned size,
           sf::Color colour = sf::Color(255, 241, 232))
{
    sf::Text text(s, font, size);
    text.setFillColor(colour);
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(size >= 20 ? 1.f : 0.f);
    text.setPosition(at);
    target.draw(text);
}

void save(sf::RenderTexture& rt, const std::string& name)
{
    // display() must come before copyToImage so the copied texture holds everything drawn so far.
    rt.display();
    const auto image = rt.getTexture().copyToImage();
    ASSERT_TRUE(testing_support::saveScreenshot(image, name)) << name;
    // A screenshot that shows nothing means the art did not draw.
    std::set<sf::Uint32> colours;
    // Sampling every 7th pixel both ways gives 183 by 103 samples on a 1280 by 720 picture; more
    // than four distinct colours must appear among them.
    for (unsigned y = 0; y < image.getSize().y; y += 7) {
        for (unsigned x = 0; x < image.getSize().x; x += 7) {
            colours.insert(image.getPixel(x, y).toInteger());
        }
    }
    EXPECT_GT(colours.size(), 4u) << name;
}

} // namespace

TEST(AssetFontsWindow, BothFontsDrawEveryCharacterTheGameShows)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:./-!?',()+%";
    for (const char* name : {"pico-8.ttf", "pico-8-tgui.ttf"}) {
        sf::Font font;
        ASSERT_TRUE(font.loadFromFile((assetsDir() / "fonts" / name).string())) << name;
        // Takes the bounds of U+2603 as the shape the font falls back to; any character whose
        // bounds equal it counts as missing, and a zero advance fails too.
        const auto missing = font.getGlyph(0x2603, 30, false).bounds; // a character the font lacks
        for (char c : text) {
            const auto& glyph = font.getGlyph(static_cast<sf::Uint32>(c), 30, false);
            EXPECT_GT(glyph.advance, 0.f) << name << " '" << c << "'";
            EXPECT_NE(glyph.bounds, missing) << name << " has no glyph for '" << c << "'";
        }
        // Descenders reach below the baseline; capitals stand taller than the x-height.
        const auto g = font.getGlyph('g', 30, false).bounds;
        // Glyph bounds are measured from the baseline, positive downward, so the bottom of 'g'
        // must lie more than 3 pixels below it.
        EXPECT_GT(g.top + g.height, 3.f);
        // A smaller top means a glyph reaches higher above the baseline.
        EXPECT_LT(font.getGlyph('T', 30, false).bounds.top, font.getGlyph('x', 30, false).bounds.top);
        EXPECT_GT(font.getLineSpacing(30), 24.f);
    }
}

TEST(AssetScreenshots, BackgroundsWithTheLogo)
{
    const auto font = gameFont();
    const auto title = texture("title.png");
    for (const char* name : {"background-forest.png", "background-city.png", "background-trees.png"}) {
        sf::RenderTexture rt;
        ASSERT_TRUE(rt.create(1280, 720));
        const auto bg = texture(name);
        sf::Sprite back(bg);
        // The background is stretched to exactly 1280 by 720 whatever its aspect ratio.
        back.setScale(1280.f / static_cast<float>(bg.getSize().x), 720.f / static_cast<float>(bg.getSize().y));
        rt.draw(back);
        // The menus show the logo three size units (93 pixels) high.
        sf::Sprite logo(title);
        // The logo is scaled to 93 pixels high and centred horizontally: its left edge sits at 640
        // minus half its scaled width.
        const float scale = 93.f / static_cast<float>(title.getSize().y);
        logo.setScale(scale, scale);
        logo.setPosition(640.f - static_cast<float>(title.getSize().x) * scale / 2.f, 0.f);
        rt.draw(logo);
        label(rt, font, "press space to start", {420.f, 340.f}, 30);
        label(rt, font, "play   options   exit   00:12.34", {470.f, 420.f}, 20);
        save(rt, std::string("logo-over-") + name);
    }
}

TEST(AssetScreenshots, BallSkinsIdleAndBlink)
{
    const auto font = gameFont();
    const auto sheet = texture("ball.png");
    const auto states = readAnimation(readJson(graphics / "ball.png.anim"));
    sf::RenderTexture rt;
    // Four skins at 150 pixels each plus 20 pixels of margin gives 620.
    ASSERT_TRUE(rt.create(1400, 4 * 150 + 20));
    rt.clear(sf::Color(29, 43, 83));
    float y = 10.f;
    for (const char* skin : {"base", "metal", "voltorb", "zombie"}) {
        label(rt, font, skin, {10.f, y + 50.f}, 20);
        float x = 130.f;
        for (const char* kind : {"_quor_idle", "_quor_blink"}) {
            // Each frame is drawn at 3x (96 pixels) and steps 100 to the right; a further 20
            // pixels separates the idle group from the blink group.
            for (const auto& frame : states.at(std::string(skin) + kind).frames) {
                sf::Sprite s(sheet, frame);
                s.setScale(3.f, 3.f);
                s.setPosition(x, y);
                rt.draw(s);
                x += 100.f;
            }
            x += 20.f;
        }
        y += 150.f;
    }
    save(rt, "ball-skins.png");
}

TEST(AssetScreenshots, TilesetsAsAGridWithIds)
{
    const auto font = gameFont();
    for (const char* name : {"grass_tileset.png", "metal_tileset.png"}) {
        const auto sheet = texture(name);
        const auto clip = readClip(readJson(graphics / (std::string(name) + ".clip")));
        sf::RenderTexture rt;
        const unsigned columns = 6, cell = 104;
        // Rows round up: 37 frames in 6 columns need (37 + 5) / 6 = 7 rows, giving 632 by 736
        // pixels. Each 3x tile takes 96 of its 104-pixel cell.
        const auto rows = static_cast<unsigned>((clip.frames.size() + columns - 1) / columns);
        ASSERT_TRUE(rt.create(columns * cell + 8, rows * cell + 8));
        rt.clear(sf::Color(131, 118, 156));
        for (std::size_t k = 0; k < clip.frames.size(); ++k) {
            const float x = 8.f + static_cast<float>(k % columns * cell);
            const float y = 8.f + static_cast<float>(k / columns * cell);
            sf::Sprite s(sheet, clip.frames[k]);
            s.setScale(3.f, 3.f);
            s.setPosition(x, y);
            rt.draw(s);
            // Labels show k + 1, so the grid numbers match the tile ids used in maps.
            label(rt, font, std::to_string(k + 1), {x + 2.f, y + 2.f}, 20, sf::Color(255, 236, 39));
        }
        save(rt, std::string("tileset-") + name);
    }
}

TEST(AssetScreenshots, IconsAndCursor)
{
    const auto font = gameFont();
    const auto sheet = texture("pixel-ui-icons.png");
    const auto clip = readClip(readJson(graphics / "pixel-ui-icons.png.clip"));
    const auto cursor = texture("cursor.png");
    sf::RenderTexture rt;
    // Each icon gets an 84-pixel slot; labels show the zero-based index k, so the pause icon
    // appears as 7.
    ASSERT_TRUE(rt.create(static_cast<unsigned>(clip.frames.size()) * 84 + 20, 260));
    rt.clear(sf::Color(95, 87, 79));
    for (std::size_t k = 0; k < clip.frames.size(); ++k) {
        sf::Sprite s(sheet, clip.frames[k]);
        s.setScale(4.f, 4.f);
        s.setPosition(10.f + static_cast<float>(k) * 84.f, 10.f);
        rt.draw(s);
        label(rt, font, std::to_string(k), {30.f + static_cast<float>(k) * 84.f, 84.f}, 20);
    }
    // The cursor is drawn at 5x over three different backgrounds in turn.
    const sf::Color backs[] = {{29, 43, 83}, {255, 241, 232}, {0, 135, 81}};
    for (int i = 0; i < 3; ++i) {
        sf::RectangleShape box({120.f, 120.f});
        box.setFillColor(backs[i]);
        box.setPosition(10.f + static_cast<float>(i) * 140.f, 130.f);
        rt.draw(box);
        sf::Sprite s(cursor);
        s.setScale(5.f, 5.f);
        s.setPosition(40.f + static_cast<float>(i) * 140.f, 140.f);
        rt.draw(s);
    }
    save(rt, "icons-and-cursor.png");
}

TEST(AssetScreenshots, AGameSceneFromThePieces)
{
    // A made-up level corner: background, tiles, the ball and a magnet line, at
    // the game's 640 x 360 view shown twice as large.
    const auto font = gameFont();
    const auto bg = texture("background-forest.png");
    const auto tiles = texture("grass_tileset.png");
    const auto ball = texture("ball.png");
    const auto lines = texture("lines.png");
    const auto clip = readClip(readJson(graphics / "grass_tileset.png.clip"));
    const auto ballStates = readAnimation(readJson(graphics / "ball.png.anim"));
    const auto lineStates = readAnimation(readJson(graphics / "lines.png.anim"));
    // Tile ids are 1-based indexes into the clip. Eleven rows of 32 pixels make 352; drawn 8
    // pixels lower, they end exactly at the view's bottom edge of 360.
    const int map[11][20] = {
        {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
        {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
        {13, 13, 13, 13, 13, 13, 13, 35, 35, 31, 35, 35, 13, 13, 13, 13, 13, 13, 13, 13},
        {13, 13, 13, 13, 13, 13, 13, 32, 32, 13, 32, 32, 13, 13, 13, 13, 13, 13, 14, 13},
        {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 33, 26, 26, 34},
        {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 27, 29, 29, 29},
        {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 15, 26, 29, 29, 29},
        {13, 13, 41, 13, 38, 13, 13, 13, 13, 13, 13, 13, 1, 2, 33, 26, 29, 29, 29, 29},
        {26, 26, 26, 26, 26, 26, 20, 20, 20, 19, 20, 20, 33, 26, 26, 29, 29, 29, 29, 29},
        {29, 29, 29, 29, 29, 29, 29, 29, 30, 30, 30, 29, 29, 29, 29, 29, 29, 29, 29, 29},
        {29, 29, 29, 29, 29, 29, 29, 29, 30, 30, 30, 29, 29, 29, 29, 29, 29, 29, 29, 29},
    };
    sf::RenderTexture rt;
    ASSERT_TRUE(rt.create(1280, 720));
    // A 640 by 360 view on a 1280 by 720 target draws every view pixel as 2 by 2.
    rt.setView(sf::View(sf::FloatRect(0.f, 0.f, 640.f, 360.f)));
    rt.draw(sf::Sprite(bg));
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 20; ++x) {
            sf::Sprite s(tiles, clip.frames.at(static_cast<std::size_t>(map[y][x] - 1)));
            s.setPosition(static_cast<float>(x * 32), static_cast<float>(y * 32 + 8));
            rt.draw(s);
        }
    }
    const sf::Vector2f ballAt{160.f, 150.f};
    // Works out to (304, 88), the centre of map cell column 9, row 2, because rows start 8 pixels
    // lower: 2 * 32 + 8 + 16 = 88.
    const sf::Vector2f magnetAt{9 * 32 + 16.f, 2 * 32 + 24.f};
    // A radius-16 ring with its origin at the centre, drawn around the ball.
    sf::CircleShape ring(16.f, 30);
    ring.setOrigin(16.f, 16.f);
    ring.setPosition(ballAt);
    ring.setFillColor(sf::Color::Transparent);
    ring.setOutlineThickness(3.f);
    ring.setOutlineColor(sf::Color(0, 0, 255));
    rt.draw(ring);
    sf::Sprite quor(ball, ballStates.at("base_quor_idle").frames.at(0));
    quor.setOrigin(16.f, 16.f);
    quor.setPosition(ballAt);
    rt.draw(quor);
    // v = (144, -62), so d is about 156.8 pixels.
    const sf::Vector2f v = magnetAt - ballAt;
    const float d = std::sqrt(v.x * v.x + v.y * v.y);
    sf::Sprite line(lines, lineStates.at("blue").frames.at(0));
    // Origin (0, 12) is the anchor row the line frames are checked for in the graphics tests.
    line.setOrigin(0.f, 12.f);
    // The line starts 16 pixels out from the ball's centre along v, is rotated by atan2 converted
    // to degrees, and its 48-wide frame is stretched by (156.8 - 16) / 48, about 2.93, so it ends
    // at the magnet.
    line.setPosition(ballAt + v / d * 16.f);
    line.setRotation(std::atan2(v.y, v.x) * 180.f / 3.14159265f);
    line.setScale((d - 16.f) / 48.f, 1.f);
    rt.draw(line);
    // The default view is restored so the timer label is placed in 1280 by 720 target pixels at
    // (580, 10).
    rt.setView(rt.getDefaultView());
    label(rt, font, "00:07.42", {580.f, 10.f}, 24);
    save(rt, "game-scene-mock.png");
}
