#include "app/Jukebox.hpp"

#include "app/Playlist.hpp"
#include "framework/ResourceManager.hpp"

#include <cstdlib>

Jukebox::Jukebox(const zup::ResourceManager& resources, const std::filesystem::path& root) : assetsRoot(root)
{
    const Playlist& playlist = resources.get<Playlist>("playlist.json");
    menuSongs = playlist.menu;
    gameSongs = playlist.game;
}

void Jukebox::playRandomMenuSong()
{
    playRandomSong(menuSongs);
}

void Jukebox::playRandomGameSong()
{
    playRandomSong(gameSongs);
}

void Jukebox::playRandomSong(const std::vector<std::string>& songs)
{
    // An empty list has nothing to choose from: play nothing.
    if (songs.empty()) {
        music.stop();
        return;
    }
    // Never seeded on purpose: the same requests give the same songs each run.
    const std::string name = songs[static_cast<std::size_t>(std::rand()) % songs.size()];
    playSong(name);
}

void Jukebox::playSong(const std::string& name)
{
    // A song that cannot be opened is reported by SFML on its error stream.
    (void)music.openFromFile((assetsRoot / "music" / name).string());
    music.setLoop(true);
    music.play();
}
