#include "tools/render/LevelPicture.hpp"

#include "app/AssetLoading.hpp"
#include "app/StringProvider.hpp"
#include "framework/Clip.hpp"
#include "framework/Error.hpp"
#include "framework/FileReading.hpp"
#include "game/Level.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/MapData.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/LevelLoading.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace level_picture {

namespace {

namespace fs = std::filesystem;

const sf::Color textFill(255, 241, 232);
const sf::Color textOutline(0, 0, 0);

// The game's pixel font as rows of '#' and '.', seven rows from the cap line
// down to the baseline and two for descenders.
struct Glyph {
    std::vector<std::string> rows;
};

std::map<char32_t, Glyph> readGlyphs(const fs::path& path)
{
    std::map<char32_t, Glyph> glyphs;
    std::istringstream lines(zup::valueOrThrow(zup::readFileAsString(path)));
    std::string line;
    char32_t current = 0;
    bool inGlyph = false;
    while (std::getline(lines, line)) {
        if (line.rfind("glyph ", 0) == 0) {
            const std::string name = line.substr(6);
            current = name.rfind("U+", 0) == 0 ? static_cast<char32_t>(std::stoul(name.substr(2), nullptr, 16))
                                               : static_cast<char32_t>(static_cast<unsigned char>(name[0]));
            glyphs[current] = {};
            inGlyph = true;
        } else if (inGlyph && !line.empty() && line.find_first_not_of("#.") == std::string::npos) {
            glyphs[current].rows.push_back(line);
        } else {
            inGlyph = false;
        }
    }
    return glyphs;
}

void blendPixel(sf::Image& image, int x, int y, sf::Color color)
{
    const sf::Vector2u size = image.getSize();
    if (x < 0 || y < 0 || x >= static_cast<int>(size.x) || y >= static_cast<int>(size.y)) {
        return;
    }
    const auto ux = static_cast<unsigned>(x);
    const auto uy = static_cast<unsigned>(y);
    const sf::Color under = image.getPixel(ux, uy);
    const auto mix = [&](sf::Uint8 top, sf::Uint8 bottom) {
        return static_cast<sf::Uint8>((top * color.a + bottom * (255 - color.a)) / 255);
    };
    image.setPixel(ux, uy, sf::Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), 255));
}

// Like the game's label: character size 10 (one font pixel is one world
// pixel), the first baseline ten pixels below the position, lines eleven
// pixels apart, an outline around the ink.
void drawText(sf::Image& image, const std::map<char32_t, Glyph>& glyphs, const std::string& text, int left, int top)
{
    std::vector<std::pair<int, int>> ink;
    int x = left;
    int baseline = top + 10;
    for (const char c : text) {
        if (c == '\n') {
            x = left;
            baseline += 11;
            continue;
        }
        const auto found = glyphs.find(static_cast<char32_t>(static_cast<unsigned char>(c)));
        if (found == glyphs.end() || found->second.rows.empty()) {
            x += 4;
            continue;
        }
        const auto& rows = found->second.rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                if (rows[row][column] == '#') {
                    ink.emplace_back(x + static_cast<int>(column), baseline - 7 + static_cast<int>(row));
                }
            }
        }
        x += static_cast<int>(rows[0].size()) + 1;
    }
    for (const auto& [px, py] : ink) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                blendPixel(image, px + dx, py + dy, textOutline);
            }
        }
    }
    for (const auto& [px, py] : ink) {
        blendPixel(image, px, py, textFill);
    }
}

void drawBallStart(sf::Image& image, float centreX, float centreY)
{
    const float radius = 15.5f;
    for (int y = static_cast<int>(centreY - radius) - 1; y <= static_cast<int>(centreY + radius) + 1; ++y) {
        for (int x = static_cast<int>(centreX - radius) - 1; x <= static_cast<int>(centreX + radius) + 1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centreX, static_cast<float>(y) + 0.5f - centreY);
            if (d <= radius - 2.f) {
                blendPixel(image, x, y, sf::Color(255, 241, 232, 230));
            } else if (d <= radius) {
                blendPixel(image, x, y, sf::Color(29, 43, 83));
            }
        }
    }
    // A cross in the middle marks the exact start.
    for (int i = -3; i <= 3; ++i) {
        blendPixel(image, static_cast<int>(centreX) + i, static_cast<int>(centreY), sf::Color(255, 0, 77));
        blendPixel(image, static_cast<int>(centreX), static_cast<int>(centreY) + i, sf::Color(255, 0, 77));
    }
}

sf::Image loadImage(const fs::path& path)
{
    sf::Image image;
    if (!image.loadFromFile(path.string())) {
        throw zup::Exception("Could not load image '" + path.string() + "'");
    }
    return image;
}

// A tileset as the game cuts it: frame tile::frameOf(id) of the clip is the
// picture of tile id.
struct Tileset {
    sf::Image image;
    zup::Clip clip;
};

// The pictures the game draws a level with.
struct Look {
    Tileset tileset;
    sf::Image background;
};

// The look of a level whose tileset reference has this name without its
// extension ("metal_tileset"): the tileset with its ".clip", and the
// background, read from the graphics folder. Throws zup::Exception when a file
// cannot be read.
Look loadLook(const fs::path& graphics, std::string_view tilesetStem)
{
    // The tileset and clip ids the level select hands the game, and the clip
    // read by the game's own loader: the frames sit where the game cuts them.
    const LevelLook& look = lookOfTileset(tilesetStem);
    const std::string tileset(look.tileset);
    return {{loadImage(graphics / tileset), zup::valueOrThrow(clipLoader(graphics / (tileset + ".clip")))},
            loadImage(graphics / std::string(look.background))};
}

// The background repeated over the whole level (the game keeps it still behind
// the moving camera) and over it every cell of the first tile layer with its
// tile's frame. Throws std::out_of_range for a tile the clip has no frame for.
sf::Image drawTiles(const MapData& data, const Look& look)
{
    const unsigned width = data.width * data.tileWidth;
    const unsigned height = data.height * data.tileHeight;
    sf::Image picture;
    picture.create(width, height, sf::Color::Black);
    const sf::Vector2u backgroundSize = look.background.getSize();
    for (unsigned y = 0; y < height; y += backgroundSize.y) {
        for (unsigned x = 0; x < width; x += backgroundSize.x) {
            picture.copy(look.background, x, y);
        }
    }

    for (std::uint32_t y = 0; y < data.height; ++y) {
        for (std::uint32_t x = 0; x < data.width; ++x) {
            const sf::IntRect& frame = look.tileset.clip.frames.at(tile::frameOf(data.tileAt(x, y)));
            picture.copy(look.tileset.image, x * data.tileWidth, y * data.tileHeight, frame, true);
        }
    }
    return picture;
}

} // namespace

sf::Image renderLevel(const fs::path& levelPath, const fs::path& glyphFile)
{
    const tiled::FiniteMapModel map = tiled::loadLevel(levelPath);
    const std::string tilesetStem =
        map.tilesets.empty() ? std::string() : fs::path(map.tilesets[0].source).stem().string();
    const Look look = loadLook(levelPath.parent_path() / ".." / "graphics", tilesetStem);
    // The ids the game refuses to load a level with.
    tiled::checkTileIds(map, look.tileset.clip.frames.size(), levelPath.string());
    const MapData data(map);
    const Level level(data);

    sf::Image picture = drawTiles(data, look);
    for (const LevelObject& object : data.objectGroups.front()) {
        if (!object.hasText) {
            drawBallStart(picture, object.x, object.y);
            break;
        }
    }
    const auto glyphs = readGlyphs(glyphFile);
    const StringProvider strings(Language::English);
    for (const LevelLabel& label : level.labels()) {
        drawText(picture, glyphs, strings.get(label.stringId), static_cast<int>(label.x), static_cast<int>(label.y));
    }
    return picture;
}

sf::Image scaledUp(const sf::Image& picture, unsigned scale)
{
    if (scale == 1) {
        return picture;
    }
    const sf::Vector2u size = picture.getSize();
    sf::Image output;
    output.create(size.x * scale, size.y * scale);
    for (unsigned y = 0; y < size.y * scale; ++y) {
        for (unsigned x = 0; x < size.x * scale; ++x) {
            output.setPixel(x, y, picture.getPixel(x / scale, y / scale));
        }
    }
    return output;
}

} // namespace level_picture
