#pragma once

#include <string>
#include <vector>

// The song file names (in the "music" folder) for the menus and for levels.
struct Playlist {
    std::vector<std::string> menu;
    std::vector<std::string> game;
};
