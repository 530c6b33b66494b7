/*
 * Checks the art files on disk against rules the renderer relies on. Pictures may use only a fixed
 * 16-colour list, with every pixel fully opaque or fully clear. Backgrounds must cover the 640 by
 * 360 view. Animation and clip frames must lie inside their sheets and hold enough opaque pixels,
 * and the sheets must still fit one 1024 square atlas with every frame moved intact. Fonts must
 * render crisp glyphs at the menu sizes, and the widget theme file may name only known properties.
 * Frame lists come from readAnimation and readClip over the JSON descriptors; opaque-pixel counts
 * over rectangles do most of the measuring.
 */
#include "AssetTestSupport.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>

using namespace asset_checks;

namespace {

// Built once, at static initialisation, from assetsDir().
const std::filesystem::path graphics = assetsDir() / "graphics";

// Uses EXPECT rather than ASSERT, so a failed load records a failure and hands back an empty
// image; callers such as the size check in the first test then stop on it.
sf::Image loadImage(const std::string& name)
{
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile((graphics / name).string())) << name;
    return image;
}

// An exact match on red, green and blue only; alpha is not compared, and the caller applies this
// test only to fully opaque pixels.
bool inPalette(sf::Color c)
{
    static const std::array<std::array<int, 3>, 16> palette{{{0, 0, 0},
                                                             {29, 43, 83},
                                                             {126, 37, 83},
                                                             {0, 135, 81},
                                                             {171, 82, 54},
                                                             {95, 87, 79},
                                                             {194, 195, 199},
                                                             {255, 241, 232},
                                                             {255, 0, 77},
                                                             {255, 163, 0},
                                                             {255, 236, 39},
                                                             {0, 228, 54},
                                                             {41, 173, 255},
                                                             {131, 118, 156},
                                                             {255, 119, 168},
                                                             {255, 204, 170}}};
    return std::any_of(palette.begin(), palette.end(),
                       [&](const auto& p) { return c.r == p[0] && c.g == p[1] && c.b == p[2]; });
}

// Counts pixels whose alpha is above zero. There is no bounds check here, so callers test the
// rectangle with inside() first.
std::size_t opaquePixels(const sf::Image& image, const sf::IntRect& r)
{
    std::size_t n = 0;
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            n += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 0 ? 1 : 0;
        }
    }
    return n;
}

// The right and bottom edges may touch the image edge: {0, 0, 32, 32} fits a 32 by 32 image
// because 0 + 32 <= 32.
bool inside(const sf::IntRect& r, sf::Vector2u size)
{
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= static_cast<int>(size.x) &&
           r.top + r.height <= static_cast<int>(size.y);
}

} // namespace

TEST(AssetGraphics, EveryPictureIsUnsmoothedPixelArtInThePalette)
{
    const std::vector<std::string> pictures{"background-forest.png",
                                            "background-city.png",
                                            "background-trees.png",
                                            "title.png",
                                            "cursor.png",
                                            "pixel-ui-icons.png",
                                            "ball.png",
                                            "lines.png",
                                            "grass_tileset.png",
                                            "metal_tileset.png"};
    for (const auto& name : pictures) {
        const auto image = loadImage(name);
        ASSERT_GT(image.getSize().x, 0u) << name;
        // A pixel with alpha strictly between 0 and 255 counts as smoothed. Colour is judged only
        // on fully opaque pixels, so fully clear pixels may hold any colour.
        std::size_t offPalette = 0, halfAlpha = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y) {
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                const auto c = image.getPixel(x, y);
                halfAlpha += (c.a != 0 && c.a != 255) ? 1 : 0;
                offPalette += (c.a == 255 && !inPalette(c)) ? 1 : 0;
            }
        }
        EXPECT_EQ(offPalette, 0u) << name << " uses colours outside the palette";
        EXPECT_EQ(halfAlpha, 0u) << name << " has smoothed (half transparent) edges";
    }
}

TEST(AssetGraphics, BackgroundsCoverTheGameViewAndTheLogoHasARealShape)
{
    for (const char* name : {"background-forest.png", "background-city.png", "background-trees.png"}) {
        const auto image = loadImage(name);
        EXPECT_GE(image.getSize().x, 640u) << name;
        EXPECT_GE(image.getSize().y, 360u) << name;
        // Every pixel of the top-left 640 by 360 must be opaque, i.e. 230400 of them.
        EXPECT_EQ(opaquePixels(image, {0, 0, 640, 360}), 640u * 360u) << name << " has holes in the shown area";
    }
    // These fill whole menu screens and the letterbox of grass levels: a black row shows as a strip.
    for (const char* name : {"background-forest.png", "background-trees.png"}) {
        const auto image = loadImage(name);
        // A row fails only when every pixel in it has zero red, green and blue, whatever its
        // alpha; the inner loop stops at the first pixel that is not black.
        for (unsigned y = 0; y < image.getSize().y; ++y) {
            bool black = true;
            for (unsigned x = 0; x < image.getSize().x && black; ++x) {
                const sf::Color c = image.getPixel(x, y);
                black = c.r == 0 && c.g == 0 && c.b == 0;
            }
            EXPECT_FALSE(black) << name << " row " << y << " is black from edge to edge";
        }
    }
    const auto title = loadImage("title.png");
    EXPECT_GT(title.getSize().x, 2 * title.getSize().y) << "the logo is a wide word";
    const auto cursor = loadImage("cursor.png");
    // Only the alpha of (0, 0) is checked, not its colour.
    EXPECT_GT(cursor.getPixel(0, 0).a, 0) << "the cursor's tip is its top-left pixel";
}

TEST(AssetGraphics, BallSheetHasEverySkinWithIdleAndBlink)
{
    const auto image = loadImage("ball.png");
    const auto states = readAnimation(readJson(graphics / "ball.png.anim"));
    for (const char* skin : {"base", "metal", "voltorb", "zombie"}) {
        for (const char* kind : {"_quor_idle", "_quor_blink"}) {
            const std::string name = std::string(skin) + kind;
            // ASSERT stops the test here, because states.at below would throw on a missing clip.
            ASSERT_TRUE(states.contains(name)) << name;
            const auto& clip = states.at(name);
            EXPECT_EQ(clip.frame, sf::Vector2u(32, 32)) << name;
            EXPECT_GE(clip.frames.size(), 2u) << name;
            // requested is the count the descriptor asks for and frames the ones readAnimation
            // kept, so any inequality means frames fell off the sheet.
            EXPECT_EQ(clip.frames.size(), clip.requested) << name << " asks for frames that do not fit";
            for (const auto& f : clip.frames) {
                ASSERT_TRUE(inside(f, image.getSize())) << name;
                // More than 600 of the 1024 pixels of a 32 by 32 frame, roughly 59 percent, must
                // be opaque.
                EXPECT_GT(opaquePixels(image, f), 600u) << name << ": a frame without a ball";
            }
        }
    }
    // The blink must show a different face from the idle loop.
    const auto idle = states.at("base_quor_idle").frames.front();
    // Compares idle's first frame with blink's second; the double loop stops at the first pixel
    // that differs.
    const auto blink = states.at("base_quor_blink").frames.at(1);
    bool differs = false;
    for (int y = 0; y < 32 && !differs; ++y) {
        for (int x = 0; x < 32 && !differs; ++x) {
            differs = image.getPixel(static_cast<unsigned>(idle.left + x), static_cast<unsigned>(idle.top + y)) !=
                      image.getPixel(static_cast<unsigned>(blink.left + x), static_cast<unsigned>(blink.top + y));
        }
    }
    EXPECT_TRUE(differs);
}

TEST(AssetGraphics, LineSheetHasTwoFramesPerColourAnchoredOnItsMiddleRow)
{
    const auto image = loadImage("lines.png");
    const auto states = readAnimation(readJson(graphics / "lines.png.anim"));
    for (const char* name : {"red", "blue"}) {
        ASSERT_TRUE(states.contains(name)) << name;
        const auto& clip = states.at(name);
        EXPECT_EQ(clip.frame, sf::Vector2u(48, 24));
        ASSERT_GE(clip.frames.size(), 2u) << "the scene cycles two line frames";
        for (const auto& f : clip.frames) {
            ASSERT_TRUE(inside(f, image.getSize()));
            // The game anchors the line at (0, 12): the beam must run through that row.
            EXPECT_GT(opaquePixels(image, {f.left, f.top + 11, f.width, 2}), 80u) << name;
        }
    }
}

TEST(AssetGraphics, IconSheetHasEqualFramesAndAPauseIconAtFrameSeven)
{
    const auto image = loadImage("pixel-ui-icons.png");
    const auto clip = readClip(readJson(graphics / "pixel-ui-icons.png.clip"));
    ASSERT_GE(clip.frames.size(), 8u);
    for (const auto& f : clip.frames) {
        ASSERT_TRUE(inside(f, image.getSize()));
        EXPECT_GT(opaquePixels(image, f), 20u);
    }
    // A pause icon: two bars with a gap between them in the middle column.
    const auto pause = clip.frames.at(7);
    // For example, a frame 16 wide at left 0 gives mid 8, so columns 7 and 8, minus three rows at
    // top and bottom, must be empty, while each half holds more than 30 opaque pixels.
    const int mid = pause.left + pause.width / 2;
    EXPECT_EQ(opaquePixels(image, {mid - 1, pause.top + 3, 2, pause.height - 6}), 0u);
    EXPECT_GT(opaquePixels(image, {pause.left, pause.top, pause.width / 2, pause.height}), 30u);
    EXPECT_GT(opaquePixels(image, {mid, pause.top, pause.width / 2, pause.height}), 30u);
}

TEST(AssetGraphics, TilesetsGiveEveryIdAPictureAndLeaveTheEmptyTileClear)
{
    for (const char* name : {"grass_tileset.png", "metal_tileset.png"}) {
        const auto image = loadImage(name);
        const auto clip = readClip(readJson(graphics / (std::string(name) + ".clip")));
        EXPECT_EQ(clip.frame, sf::Vector2u(32, 32));
        // Frame index k holds tile id k + 1, so at least 37 frames are needed for ids 1 to 37.
        ASSERT_GE(clip.frames.size(), 37u) << name << " lacks tiles of the tile table";
        for (std::size_t k = 0; k < clip.frames.size(); ++k) {
            const auto& f = clip.frames[k];
            ASSERT_TRUE(inside(f, image.getSize()));
            // Index 12 is id 13, the one tile that must be fully clear.
            if (k == 12) {
                EXPECT_EQ(opaquePixels(image, f), 0u) << name << ": id 13 is every empty cell";
            } else {
                EXPECT_GT(opaquePixels(image, f), 40u) << name << ": id " << k + 1 << " has no picture";
            }
        }
        // Solid blocks and magnets fill their whole cell; spikes fill their half.
        for (int id : {19, 26, 29, 30, 31, 33, 34, 35, 37}) {
            // 32 * 32 = 1024 opaque pixels means the cell is completely filled.
            EXPECT_EQ(opaquePixels(image, clip.frames.at(static_cast<std::size_t>(id - 1))), 32u * 32u)
                << name << ": solid id " << id;
        }
        const auto& up = clip.frames.at(19);   // id 20, spikes in the lower half
        const auto& down = clip.frames.at(31); // id 32, spikes in the upper half
        // For id 20 the top 14 rows must be clear; for id 32, rows 18 to 31 (top + 18, height 14).
        EXPECT_EQ(opaquePixels(image, {up.left, up.top, 32, 14}), 0u);
        EXPECT_EQ(opaquePixels(image, {down.left, down.top + 18, 32, 14}), 0u);
    }
}

TEST(AssetGraphics, BallLinesAndEitherTilesetFitOneAtlasWithTheirFramesIntact)
{
    sf::Image ball, lines;
    ASSERT_TRUE(ball.loadFromFile((graphics / "ball.png").string()));
    ASSERT_TRUE(lines.loadFromFile((graphics / "lines.png").string()));
    const auto ballStates = readAnimation(readJson(graphics / "ball.png.anim"));
    const auto lineStates = readAnimation(readJson(graphics / "lines.png.anim"));
    for (const char* tileset : {"grass_tileset.png", "metal_tileset.png"}) {
        sf::Image tiles;
        ASSERT_TRUE(tiles.loadFromFile((graphics / tileset).string()));
        const auto clip = readClip(readJson(graphics / (std::string(tileset) + ".clip")));
        // Each add takes the sheet's size and returns a position that tests true only when the
        // sheet found room; all three must fit together in 1024 by 1024.
        AtlasPacker atlas(1024, 1024);
        const auto ballAt = atlas.add(ball.getSize());
        const auto linesAt = atlas.add(lines.getSize());
        const auto tilesAt = atlas.add(tiles.getSize());
        ASSERT_TRUE(ballAt && linesAt && tilesAt) << tileset;
        // After the move every frame must still be the same picture, moved.
        auto samePlace = [](const ClipDesc& c, sf::Vector2u size, sf::Vector2i at) {
            const auto moved = relocate(c, size, at);
            if (moved.size() != c.frames.size()) {
                return false;
            }
            for (std::size_t i = 0; i < moved.size(); ++i) {
                if (moved[i] != sf::IntRect(c.frames[i].left + at.x, c.frames[i].top + at.y, c.frames[i].width,
                                            c.frames[i].height)) {
                    return false;
                }
            }
            return true;
        };
        // A fresh packer is filled for each tileset, so the ball and line positions are rechecked
        // each time.
        for (const auto& [name, state] : ballStates) {
            EXPECT_TRUE(samePlace(state, ball.getSize(), *ballAt)) << name;
        }
        for (const auto& [name, state] : lineStates) {
            EXPECT_TRUE(samePlace(state, lines.getSize(), *linesAt)) << name;
        }
        EXPECT_TRUE(samePlace(clip, tiles.getSize(), *tilesAt)) << tileset;
    }
}

TEST(AssetFonts, BothFontsOpen)
{
    for (const char* name : {"pico-8.ttf", "pico-8-tgui.ttf"}) {
        sf::Font font;
        ASSERT_TRUE(font.loadFromFile((assetsDir() / "fonts" / name).string())) << name;
        // A font file that opens but reports no family name fails here.
        EXPECT_FALSE(font.getInfo().family.empty()) << name;
    }
}

// At the text sizes of the menus (steps of the default size 12) a font pixel must cover whole screen
// pixels, or the one-pixel outline of a label smears the glyphs into each other; and the dots of a
// time ("00:12.34") need a free column on each side for their outline.
TEST(AssetFonts, GlyphsLandOnWholePixelsAndDotsLeaveRoomForAnOutline)
{
    // FreeType is called directly, so the glyphs are rendered with the same load flags the game
    // uses rather than through sf::Font.
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name : {"pico-8.ttf", "pico-8-tgui.ttf"}) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, (assetsDir() / "fonts" / name).c_str(), 0, &face), 0) << name;
        // Every size is a multiple of 12, and one font pixel spans size / 12 screen pixels: 1 at
        // 12, 4 at 48.
        for (const unsigned size : {12u, 24u, 48u, 96u}) {
            ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, size), 0);
            for (const char c : std::string("0123456789:.-abcdefghijklmnopqrstuvwxyz")) {
                // The flags the game draws its glyphs with.
                ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT),
                          0);
                ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                int grey = 0;
                for (unsigned y = 0; y < bitmap.rows; ++y) {
                    for (unsigned x = 0; x < bitmap.width; ++x) {
                        // The row offset uses pitch, which can be larger than width because of row
                        // padding.
                        const unsigned char v = bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x];
                        // Any coverage value other than 0 or 255 is an antialiased edge.
                        grey += v != 0 && v != 255 ? 1 : 0;
                    }
                }
                EXPECT_EQ(grey, 0) << name << " '" << c << "' at size " << size << " has blurred pixels";
                if (c == ':' || c == '.') {
                    const int pixel = static_cast<int>(size) / 12;
                    // advance.x is in 26.6 fixed point, so dividing by 64 gives whole pixels. At
                    // size 24 (pixel 2), a dot with left 2, width 2 and advance 8 leaves 2 free
                    // columns on the left and 4 on the right, so it passes.
                    const int advance = static_cast<int>(face->glyph->advance.x / 64);
                    EXPECT_GE(face->glyph->bitmap_left, pixel) << name << " '" << c << "' at size " << size;
                    EXPECT_GE(advance - face->glyph->bitmap_left - static_cast<int>(bitmap.width), pixel)
                        << name << " '" << c << "' at size " << size;
                }
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(AssetTheme, UsesOnlyKnownPropertiesAndStylesEveryMenuWidget)
{
    std::ifstream in(assetsDir() / "ui-themes" / "Pico8.txt");
    ASSERT_TRUE(in);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string raw = buffer.str();

    // Every property name the widget layer reads; anything else fails to load.
    std::set<std::string> known{
        "Borders", "Padding",   "TextOutlineColor", "TextOutlineThickness", "SpaceBetweenWidgets", "ScrollbarWidth",
        "Color",   "Scrollbar", "ListBox",          "DistanceToMouse"};
    // Each base name is known on its own and with each of five state suffixes, e.g. TextColorHover
    // or TextureDisabled.
    for (const char* base : {"BackgroundColor", "TextColor", "BorderColor", "Texture", "TextStyle"}) {
        known.insert(base);
        for (const char* state : {"Hover", "Down", "DownHover", "Disabled", "Focused"}) {
            known.insert(std::string(base) + state);
        }
    }
    // The empty suffix adds the bare base name alongside its Hover and Disabled forms.
    for (const char* base : {"CheckColor", "ArrowColor", "ArrowBackgroundColor"}) {
        for (const char* state : {"", "Hover", "Disabled"}) {
            known.insert(std::string(base) + state);
        }
    }
    // These bases have only a Hover variant besides the bare name.
    for (const char* base :
         {"SelectedBackgroundColor", "SelectedTextColor", "SelectedBorderColor", "TrackColor", "ThumbColor"}) {
        known.insert(base);
        known.insert(std::string(base) + "Hover");
    }

    // Drop comments, then read "Name {", "Key = Value;" and "}" in turn.
    std::string text;
    // On "//" the index jumps to the next newline, and that newline is kept so lines stay apart; a
    // comment with no newline after it ends the text.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 2, "//") == 0) {
            i = raw.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        }
        text += raw[i];
    }
    auto trim = [](std::string v) {
        const auto a = v.find_first_not_of(" \t\r\n");
        const auto b = v.find_last_not_of(" \t\r\n");
        return a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
    };
    std::set<std::string> sections;
    int depth = 0;
    std::string pending;
    // Characters gather in pending until a '{' names a section, a ';' ends a property, or a '}'
    // closes a section.
    for (char c : text) {
        if (c == '{') {
            EXPECT_EQ(depth, 0) << "nested section " << trim(pending);
            sections.insert(trim(pending));
            pending.clear();
            ++depth;
        } else if (c == ';') {
            const auto eq = pending.find('=');
            // ASSERT stops the test on a statement without '=', since the key and value split
            // below depends on it.
            ASSERT_NE(eq, std::string::npos) << pending;
            const auto key = trim(pending.substr(0, eq));
            const auto value = trim(pending.substr(eq + 1));
            EXPECT_EQ(depth, 1) << key << " outside a section";
            EXPECT_TRUE(known.contains(key)) << "unknown property " << key;
            // Any key containing Color must hold exactly seven characters drawn from '#' and
            // uppercase hex digits, e.g. #A0B1C2; lowercase digits fail.
            if (key.find("Color") != std::string::npos) {
                EXPECT_EQ(value.size(), 7u) << key << " = " << value;
                EXPECT_EQ(value.find_first_not_of("#0123456789ABCDEF"), std::string::npos) << key << " = " << value;
            }
            pending.clear();
        } else if (c == '}') {
            // Anything but whitespace left before '}' is a property that never reached its ';'.
            EXPECT_EQ(trim(pending), "") << "a property without its ';'";
            pending.clear();
            --depth;
        } else {
            pending += c;
        }
    }
    EXPECT_EQ(depth, 0);
    // Every widget the menus build must have its own section in the theme.
    for (const char* widget : {"Button", "Label", "Panel", "ScrollablePanel", "Scrollbar", "CheckBox", "ComboBox",
                               "ListBox", "Slider", "Tabs", "SeparatorLine", "ToolTip"}) {
        EXPECT_TRUE(sections.contains(widget)) << widget;
    }
}
