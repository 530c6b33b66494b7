#pragma once

#include <cstdint>

// How an attempt ended, handed from the game to the end-of-level transition.
struct LevelResult {
    bool won = false;
    std::uint64_t levelIndex = 0; // 0 after a loss
    float time = 0.f;             // seconds; 0 after a loss
};
