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

    std::filesystem::path assetsRoot;
    std::vector<std::string> menuSongs;
    std::vector<std::string> gameSongs;
    sf::Music music;

private:
    void playRandomSong(const std::vector<std::string>& songs);
};
