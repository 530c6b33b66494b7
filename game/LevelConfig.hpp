#pragma once

#include <cstdint>
#include <string>

// The level to play, as the level select hands it to the game: which level,
// and the pictures it is drawn with.
struct LevelConfig {
    std::uint64_t levelIndex = 0; // displayed number minus one; also the slot of its best time
    std::string levelId;          // resource id of the level's map
    std::string tileset;          // resource id of the tileset texture
    std::string skin;             // prefix of the ball's animation states
    std::string background;       // resource id of the background texture
    bool showHint = false;        // this attempt may show the level's hint card
};
