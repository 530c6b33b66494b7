// Draws a level file to a PNG for review: the background, the tiles of the
// first tile layer from the level's tileset, the ball's start and the labels
// with the texts the game shows. Needs no display.
//
//   level-render LEVEL.json OUT.png [--scale N]
//
// The tileset and background pictures are taken from the graphics folder
// beside the level folder (assets/levels/../graphics): the tileset, cut into
// tiles by its clip as the game cuts it, and the background the level select
// pairs with the level's tileset reference. Exit code 0 on success, 2 on bad
// arguments or files.
#include "framework/Error.hpp"
#include "tools/render/LevelPicture.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace {

int render(const std::filesystem::path& levelPath, const std::filesystem::path& outPath, unsigned scale)
{
    const auto glyphFile = std::filesystem::path(TARNWICK_SOURCE_DIR) / "tools" / "assetgen" / "font_glyphs.txt";
    const sf::Image output = level_picture::scaledUp(level_picture::renderLevel(levelPath, glyphFile), scale);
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
