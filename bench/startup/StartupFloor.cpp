// The floor of the game's start-up: a minimal SFML program that opens the
// window the game opens by default (fullscreen at the desktop size), loads the
// game's files into the same kinds of objects (each font, picture and sound
// once; the levels, sprite sheets and playlist parsed as JSON; the first menu
// song opened and playing) and shows one frame. bench_startup runs it the
// way it runs the game, so both pay process start, the window and its GL
// context, and the same file loads; what the game takes beyond it is its own.
//
//   bench_startup_floor ASSETS_DIR      (needs a display)
//
// Prints "seconds peak-megabytes window-seconds" once its first frame is
// shown, or one line starting with "failed:" and exits with 1.
#include "bench/support/ProcessClock.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The files of one folder with one of the extensions; none is a failure, as
// a floor that loads nothing would measure nothing.
std::vector<fs::path> filesOf(const fs::path& folder, std::initializer_list<std::string_view> extensions)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        throw std::runtime_error("no asset files in '" + folder.string() + "'");
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Loaded in place: SFML's resources are loaded into an object, not returned.
template <typename Resource> void loadEach(std::deque<Resource>& into, const std::vector<fs::path>& files)
{
    for (const fs::path& path : files) {
        if (!into.emplace_back().loadFromFile(path.string())) {
            throw std::runtime_error("could not load '" + path.string() + "'");
        }
    }
}

nlohmann::json parseFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("could not read '" + path.string() + "'");
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return nlohmann::json::parse(text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR (needs a display)\n", argv[0]);
        return 2;
    }
    try {
        const fs::path assets = argv[1];
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        const double beforeWindow = bench::secondsSinceProcessStart();
        sf::RenderWindow window(desktop, "Tarnwick", sf::Style::Fullscreen);
        const double windowSeconds = bench::secondsSinceProcessStart() - beforeWindow;

        std::deque<sf::Font> fonts;
        loadEach(fonts, filesOf(assets / "fonts", {".ttf"}));
        std::deque<sf::Texture> textures;
        loadEach(textures, filesOf(assets / "graphics", {".png"}));
        std::deque<sf::SoundBuffer> sounds;
        loadEach(sounds, filesOf(assets / "sounds", {".wav"}));
        std::vector<nlohmann::json> documents;
        for (const fs::path& folder : {assets / "levels", assets / "graphics"}) {
            for (const fs::path& path : filesOf(folder, {".json", ".anim", ".clip"})) {
                documents.push_back(parseFile(path));
            }
        }
        const nlohmann::json playlist = parseFile(assets / "music" / "playlist.json");
        const fs::path song = assets / "music" / playlist.at("menu").at(0).get<std::string>();
        sf::Music music;
        if (!music.openFromFile(song.string())) {
            throw std::runtime_error("could not open '" + song.string() + "'");
        }
        music.setLoop(true);
        music.play();

        window.clear();
        window.draw(sf::Sprite(textures.front()));
        window.draw(sf::Text("Tarnwick", fonts.front(), 48));
        window.display();
        std::printf("%.4f %.1f %.4f\n", bench::secondsSinceProcessStart(), bench::peakMegabytes(), windowSeconds);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
