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

    // No song plays while the window lacks the focus; when it comes back the
    // song goes on from where it stood, and a song asked for meanwhile starts
    // then. The Gui bundle tells the focus at the start of every frame,
    // whichever screen is on top.
    void followWindowFocus(bool focused);

    // The stream of the current song: others set its volume and read its
    // state; playing and pausing go through the jukebox.
    sf::Music music;

private:
    // What the focus coming back does.
    enum class OnFocusBack { Nothing, Resume, Start };

    void playRandomSong(const std::vector<std::string>& songs);

    // Copied once from the playlist; the jukebox keeps no reference into the store.
    std::filesystem::path assetsRoot_;
    std::vector<std::string> menuSongs_;
    std::vector<std::string> gameSongs_;
    bool windowLacksFocus_ = false;
    OnFocusBack onFocusBack_ = OnFocusBack::Nothing;
};
