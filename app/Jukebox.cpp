#include "app/Jukebox.hpp"

#include "app/AssetIds.hpp"
#include "app/Playlist.hpp"
#include "framework/ResourceManager.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

// Playlist names are file names inside the music folder: anything that leads
// elsewhere, or to something other than a regular file (a FIFO would block the
// game), is refused. A song that is not there at all is left to the audio
// library to report.
std::string refuseSong(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_path()) {
        return "it is not a file name inside the music folder";
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return "it is not a file name inside the music folder";
        }
    }
    std::error_code ec;
    const std::filesystem::path song = std::filesystem::canonical(folder / relative, ec);
    if (ec) {
        return {};
    }
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) {
        return {};
    }
    if (std::mismatch(root.begin(), root.end(), song.begin(), song.end()).first != root.end()) {
        return "it links to a file outside the music folder";
    }
    if (!std::filesystem::is_regular_file(song, ec)) {
        return "it is not a regular file";
    }
    return {};
}

} // namespace

Jukebox::Jukebox(const zup::ResourceManager& resources, const std::filesystem::path& root) : assetsRoot_(root)
{
    const Playlist& playlist = resources.get<Playlist>(asset_id::playlist);
    menuSongs_ = playlist.menu;
    gameSongs_ = playlist.game;
}

void Jukebox::playRandomMenuSong()
{
    playRandomSong(menuSongs_);
}

void Jukebox::playRandomGameSong()
{
    playRandomSong(gameSongs_);
}

void Jukebox::playRandomSong(const std::vector<std::string>& songs)
{
    // An empty list has nothing to choose from: play nothing.
    if (songs.empty()) {
        music.stop();
        onFocusBack_ = OnFocusBack::Nothing;
        return;
    }
    // Never seeded on purpose: the same requests give the same songs each run.
    const std::string name = songs[static_cast<std::size_t>(std::rand()) % songs.size()];
    playSong(name);
}

void Jukebox::playSong(const std::string& name)
{
    const std::filesystem::path folder = assetsRoot_ / "music";
    if (const std::string reason = refuseSong(folder, name); !reason.empty()) {
        // Skipped as a missing song is: nothing plays until the next request.
        music.stop();
        onFocusBack_ = OnFocusBack::Nothing;
        sf::err() << "Song '" << name << "' is skipped: " << reason << std::endl;
        return;
    }
    // A song that cannot be opened is reported by SFML on its error stream.
    (void)music.openFromFile((folder / name).string());
    music.setLoop(true);
    if (windowLacksFocus_) {
        onFocusBack_ = OnFocusBack::Start;
        return;
    }
    onFocusBack_ = OnFocusBack::Nothing;
    music.play();
}

void Jukebox::followWindowFocus(bool focused)
{
    if (windowLacksFocus_ == !focused) {
        return; // no change
    }
    windowLacksFocus_ = !focused;
    if (windowLacksFocus_) {
        if (music.getStatus() == sf::Music::Playing) {
            music.pause();
            onFocusBack_ = OnFocusBack::Resume;
        }
        return;
    }
    // Only what the lost focus kept back goes on: a song that was not playing,
    // or was stopped meanwhile, stays as it is. play() goes on from where a
    // paused song stood, and starts a stopped one from its beginning.
    const sf::Music::Status status = music.getStatus();
    if ((onFocusBack_ == OnFocusBack::Resume && status == sf::Music::Paused) ||
        (onFocusBack_ == OnFocusBack::Start && status == sf::Music::Stopped)) {
        music.play();
    }
    onFocusBack_ = OnFocusBack::Nothing;
}
