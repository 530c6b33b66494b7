/*
 * Feeds raw fuzzer bytes to the game's readers for settings, Tiled levels, animations, playlists
 * and UI themes, chosen by name through entryByName. A target returns quietly when the reader
 * rejects the input. Once input is accepted, a later failure goes to fault, which aborts so the
 * fuzzer keeps the input as a crash. Settings must save and read back unchanged, an accepted level
 * must build and run physics, and an accepted animation must play. Readers that take only a path
 * get the bytes as a file in a per-process temporary folder.
 */
#include "fuzz/FuzzTargets.hpp"

#include "app/AssetLoading.hpp"
#include "app/Playlist.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "app/SettingsJson.hpp"
#include "framework/Animation.hpp"
#include "framework/JsonLoader.hpp"
#include "framework/Time.hpp"
#include "game/Level.hpp"
#include "game/LevelSimulation.hpp"
#include "game/MapData.hpp"
#include "game/PhysicsConstants.hpp"
#include "game/tiled/LevelLoading.hpp"
#include "ui/Theme.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/MemoryInputStream.hpp>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fault(const std::string& what)
{
    // Aborting, rather than throwing, turns a broken rule into a crash that the fuzzer reports
    // with its input.
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::abort();
}

std::string text(const std::uint8_t* data, std::size_t size)
{
    // The bytes are taken as they are, embedded zero bytes included.
    return {reinterpret_cast<const char*>(data), size};
}

// A private folder for readers that only take a path; it holds a small
// picture that theme inputs may name.
class Scratch {
public:
    // The process id in the folder name keeps parallel fuzzing processes from sharing files.
    Scratch() : folder(fs::temp_directory_path() / ("tarnwick-fuzz-" + std::to_string(::getpid())))
    {
        fs::create_directories(folder);
        sf::Image picture;
        picture.create(8, 8, sf::Color::Red);
        picture.saveToFile((folder / "t.png").string());
    }
    ~Scratch()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(folder, ec);
    }
    fs::path write(const std::string& name, const std::uint8_t* data, std::size_t size) const
    {
        const fs::path file = folder / name;
        // Each call truncates the same named file, so every input replaces the previous one.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    fs::path folder;
};

const Scratch& scratch()
{
    // Created on first use, so the folder and picture exist only for targets that write a file,
    // and removed at program exit.
    static const Scratch instance;
    return instance;
}

zup::Time frameOf(int milliseconds)
{
    zup::Time time;
    // Frame times are fixed instead of measured; play passes 0, 40, 80 and 120 ms.
    time.elapsed = sf::milliseconds(milliseconds);
    time.deltaTime = time.elapsed.asSeconds();
    return time;
}

// Plays every state through a few frames, looping and not.
void play(const zup::AnimationStates& states)
{
    zup::Animation animation(states, 15);
    for (const auto& [name, clip] : states) {
        for (const bool looping : {true, false}) {
            animation.setState(name, looping);
            for (int i = 0; i < 4; ++i) {
                animation.update(frameOf(40 * i));
                if (!clip.frames.empty() && looping) {
                    (void)animation.getCurrentFrame();
                }
            }
        }
    }
}

} // namespace

void settings(const std::uint8_t* data, std::size_t size)
{
    Settings read;
    try {
        // Settings the reader lists as unreadable are let through here; only a parse or read that
        // throws rejects the input.
        readSettings(nlohmann::json::parse(text(data, size)), read);
    } catch (const std::exception&) {
        return;
    }
    // What was accepted is saved, and the saved text must read back the same,
    // every value of it.
    const std::string saved = settingsToText(read);
    Settings again;
    try {
        const std::vector<UnreadableSetting> unreadable = readSettings(nlohmann::json::parse(saved), again);
        if (!unreadable.empty()) {
            fault("saved settings do not read back: " + unreadable.front().key + ": " + unreadable.front().reason);
        }
    } catch (const std::exception& e) {
        fault(std::string("saved settings do not read back: ") + e.what());
    }
    // The second save must equal the first, byte for byte.
    if (settingsToText(again) != saved) {
        fault("saved settings read back differently");
    }
}

void level(const std::uint8_t* data, std::size_t size)
{
    // The shipped tilesets: 48 tiles of 32 pixels, six to a row, each framed
    // by a pixel of its own edge.
    static const zup::Clip tileset = [] {
        zup::Clip clip;
        clip.init({32, 32}, {1, 1, 202, 270}, 48, {2, 2});
        return clip;
    }();
    tiled::FiniteMapModel model;
    try {
        model = tiled::parseLevel(text(data, size), "fuzz.json");
        // Tile ids are checked against the frame count of the clip above.
        tiled::checkTileIds(model, tileset.frames.size(), "fuzz.json");
    } catch (const std::exception&) {
        return;
    }
    // From here on it is a level the game lists: starting it must work.
    try {
        const MapData map(model);
        Level attempt(map);

        // The scene draws tile id n with the tileset's frame n - 1 (a texture
        // needs a display, so the frames are looked up as the tile map does).
        const auto& ids = map.tileLayers.front().tiles;
        // Ids are one-based: id 1 uses frame 0, while id 0 wraps to the largest uint32_t, so at
        // throws and the level is reported. Only the first tile layer is looked up.
        for (std::size_t i = 0; i < std::size_t{map.width} * map.height; ++i) {
            (void)tileset.frames.at(static_cast<std::uint32_t>(ids.at(i)) - 1u);
        }

        for (int step = 0; step < 30; ++step) {
            // Polarity steps through three values, ten steps each: steps 0 to 9 give 0, 10 to 19
            // give 1, and 20 to 29 give 2.
            const auto polarity = static_cast<Polarity>(step / 10 % 3);
            attempt.ball().ApplyForceToCenter(
                magnetForce(attempt.ball().GetPosition(), attempt.magnets(), polarity, false), true);
            attempt.world().Step(1.f / 60.f, physics::velocityIterations, physics::positionIterations);
        }
    } catch (const std::exception& e) {
        fault(std::string("an accepted level fails when it starts: ") + e.what());
    }
}

void animation(const std::uint8_t* data, std::size_t size)
{
    zup::JsonLoader loader;
    zup::AnimationStates states;
    bool accepted = true;
    try {
        sf::MemoryInputStream stream;
        stream.open(data, size);
        states = loader.loadAnimationStatesFromStream(stream);
    } catch (const std::exception&) {
        accepted = false;
    }
    try {
        // A fresh stream, as the first read may have consumed the other.
        sf::MemoryInputStream stream;
        stream.open(data, size);
        // The single clip joins the states under a fixed name, and parsing as either form accepts
        // the input.
        states.emplace("clip of the file", loader.loadClipFromStream(stream));
        accepted = true;
    } catch (const std::exception&) {
    }
    if (!accepted) {
        return;
    }
    try {
        play(states);
    } catch (const std::exception& e) {
        fault(std::string("an accepted animation fails to play: ") + e.what());
    }
}

// There is no try block here: an exception from the loader leaves the target, and the loader's
// result is unused.
void playlist(const std::uint8_t* data, std::size_t size)
{
    (void)playlistLoader(scratch().write("playlist.json", data, size));
}

void theme(const std::uint8_t* data, std::size_t size)
{
    ui::Theme::Ptr read;
    try {
        read = ui::Theme::create(scratch().write("theme.txt", data, size).string());
    } catch (const std::exception&) {
        return;
    }
    // Each listed section's renderer data is looked up and dropped.
    for (const char* section : {"Button", "CheckBox", "ComboBox", "Label", "Panel", "ScrollablePanel", "Slider", "Tabs",
                                "SeparatorLine", "ToolTip"}) {
        (void)read->getRendererData(section);
    }
}

Entry entryByName(std::string_view name)
{
    if (name == "settings") {
        return settings;
    }
    if (name == "level") {
        return level;
    }
    if (name == "animation") {
        return animation;
    }
    if (name == "playlist") {
        return playlist;
    }
    if (name == "theme") {
        return theme;
    }
    // An unknown name gives nullptr.
    return nullptr;
}

} // namespace fuzz
