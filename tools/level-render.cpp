// Draws a level file to a PNG for review: the background, the tiles of the
// first tile layer from the level's tileset, the ball's start and the labels
// with the texts the game shows. Needs no display.
//
//   level-render LEVEL.json OUT.png [--scale N]
//
// The tileset and background pictures are taken from the graphics folder
// beside the level folder (assets/levels/../graphics), the tileset named by
// the level's tileset reference, the background the one the level select
// pairs with that tileset. Exit code 0 on success, 2 on bad arguments
// or files.
#include "app/StringProvider.hpp"
#include "framework/Error.hpp"
#include "framework/FileReading.hpp"
#include "game/Level.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/MapData.hpp"
#include "game/tiled/LevelLoading.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int tilePixels = 32;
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

int render(const fs::path& levelPath, const fs::path& outPath, unsigned scale)
{
    const tiled::FiniteMapModel map = tiled::loadLevel(levelPath);
    const MapData data(map);
    const Level level(data);

    const fs::path graphics = levelPath.parent_path() / ".." / "graphics";
    const std::string tilesetName =
        map.tilesets.empty() ? std::string("grass_tileset") : fs::path(map.tilesets[0].source).stem().string();
    const sf::Image tileset = loadImage(graphics / (tilesetName + ".png"));
    const sf::Image background = loadImage(graphics / std::string(lookOfTileset(tilesetName).background));

    const unsigned width = data.width * tilePixels;
    const unsigned height = data.height * tilePixels;
    sf::Image picture;
    picture.create(width, height, sf::Color::Black);
    // The game keeps the background still behind the moving camera; here it
    // is repeated over the whole level.
    const sf::Vector2u backgroundSize = background.getSize();
    for (unsigned y = 0; y < height; y += backgroundSize.y) {
        for (unsigned x = 0; x < width; x += backgroundSize.x) {
            picture.copy(background, x, y);
        }
    }

    const unsigned columns = tileset.getSize().x / tilePixels;
    const unsigned tileCount = columns * (tileset.getSize().y / tilePixels);
    for (std::uint32_t y = 0; y < data.height; ++y) {
        for (std::uint32_t x = 0; x < data.width; ++x) {
            const std::int32_t id = data.tileAt(x, y);
            if (id < 1 || static_cast<unsigned>(id) > tileCount) {
                continue;
            }
            const auto index = static_cast<unsigned>(id - 1);
            const sf::IntRect source(static_cast<int>(index % columns) * tilePixels,
                                     static_cast<int>(index / columns) * tilePixels, tilePixels, tilePixels);
            picture.copy(tileset, x * tilePixels, y * tilePixels, source, true);
        }
    }

    for (const LevelObject& object : data.objectGroups.front()) {
        if (!object.hasText) {
            drawBallStart(picture, object.x, object.y);
            break;
        }
    }

    const auto glyphs = readGlyphs(fs::path(TARNWICK_SOURCE_DIR) / "tools" / "assetgen" / "font_glyphs.txt");
    const StringProvider strings(Language::English);
    for (const LevelLabel& label : level.labels()) {
        drawText(picture, glyphs, strings.get(label.stringId), static_cast<int>(label.x), static_cast<int>(label.y));
    }

    sf::Image output;
    if (scale == 1) {
        output = picture;
    } else {
        output.create(width * scale, height * scale);
        for (unsigned y = 0; y < height * scale; ++y) {
            for (unsigned x = 0; x < width * scale; ++x) {
                output.setPixel(x, y, picture.getPixel(x / scale, y / scale));
            }
        }
    }
    if (!output.saveToFile(outPath.string())) {
        throw zup::Exception("Could not write '" + outPath.string() + "'");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned scale = 1;
    if (argc == 5 && std::string(argv[3]) == "--scale") {
        const int parsed = std::atoi(argv[4]);
        scale = parsed >= 1 && parsed <= 8 ? static_cast<unsigned>(parsed) : 0;
    }
    if ((argc != 3 && argc != 5) || scale == 0 || (argc == 5 && std::string(argv[3]) != "--scale")) {
        std::fprintf(stderr, "usage: %s LEVEL.json OUT.png [--scale 1-8]\n", argv[0]);
        return 2;
    }
    try {
        return render(argv[1], argv[2], scale);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 2;
    }
}
