#pragma once

#include "app/Settings.hpp"

#include <filesystem>
#include <string>

// Where the settings live inside the application-data folder.
inline const std::filesystem::path settingsFilePath{"settings.json"};

// What the options screen offers, and so what a loaded file may hold.
struct Range {
    float lowest;
    float highest;
};
inline constexpr Range uiScaleRange{1.f, 2.f};
// The options' UI scale slider moves in these steps.
inline constexpr float uiScaleStep = 0.1f;
inline constexpr Range volumeRange{0.f, 100.f};
// No slider sets it; a tenth to ten times the default speed.
inline constexpr Range cursorSpeedRange{50.f, 5000.f};
// Longer best times (about three years) no longer show right as minutes,
// seconds and hundredths in single precision.
inline constexpr float maxBestTime = 1e8f;

// The settings from the file, or all defaults with a one-line message on SFML's
// error stream when the file is missing or cannot be used (not JSON, or not a
// JSON object). A key the file lacks, as a file written before that setting
// existed lacks it, reads as its default, silently, and the rest of the file
// is kept; the next save writes every key. A value that cannot be read (of
// another type, say) reads as its default too, alone, with one line naming its
// key; a best time that cannot be read is no time, and the others keep their
// levels. A file that exists but cannot be used, or holds values that cannot
// be read, is first kept beside it with ".broken" appended (or a number after
// it, when earlier copies are there; not again when one of them holds the same
// bytes), so that the next save cannot destroy what it held. Single values the
// game cannot use (a window size larger than largestWindow, a scale or volume
// outside the options' range, a best time that is no time) are replaced with
// one line each. Temporary files of saves that were killed are removed first.
Settings loadSettings(const std::filesystem::path& relativePath, sf::Vector2u largestWindow = largestWindowSize());

// The settings as the text of the settings file (indent of four spaces, no
// line break at the end).
std::string settingsToText(const Settings& settings);

// Writes the settings file (see writeAppDataFile for what can fail). Best
// times that the file holds now are kept where they are better than these
// (another copy of the game may have saved them). A file that cannot be used
// at all is first kept beside it, as loading keeps it, and taken nothing of;
// the copy and its line come only when no earlier copy holds the same bytes,
// so the file loaded at start is not kept or told twice.
void saveSettings(const Settings& settings);
