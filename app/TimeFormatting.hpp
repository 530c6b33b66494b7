#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Minutes, seconds and hundredths ("01:01.50"), cut off rather than rounded so
// the display never runs ahead of the measured time. Minutes go past 59.
std::string formatTime(float seconds);

// The best time of a level, empty when it has none (a stored 0). Grows the
// table to hold the level, as the settings keep it.
std::optional<float> getBestTime(std::vector<float>& times, std::size_t levelIndex);

// Stores the time when the level has none or it beats the stored one; true
// when it did.
bool updateBestTime(std::vector<float>& times, std::size_t levelIndex, float time);
