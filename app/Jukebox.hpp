#pragma once

#include <SFML/Audio/Music.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace zup {
class ResourceManager;
}

// Streams one looped song at a time from the assets' "music" folder.
class Jukebox {
public:
    Jukebox(const zup::ResourceManager& resources, const std::filesystem::path& root);
    Jukebox(const Jukebox&) = delete;
    Jukebox& operator=(const Jukebox&) = delete;

    void playRandomMenuSong();
    void playRandomGameSong();
    void playSong(const std::string& name);

    // The stream of the current song: others set its volume, and pause and
    // resume it with the window's focus.
    sf::Music music;

private:
    void playRandomSong(const std::vector<std::string>& songs);

    // Copied once from the playlist; the jukebox keeps no reference into the store.
    std::filesystem::path assetsRoot_;
    std::vector<std::string> menuSongs_;
    std::vector<std::string> gameSongs_;
};
