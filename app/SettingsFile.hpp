#pragma once

#include "app/Settings.hpp"

#include <filesystem>
#include <string>

// Where the settings live inside the application-data folder.
inline const std::filesystem::path settingsFilePath{"settings.json"};

// The settings from the file, or all defaults with a one-line message on SFML's
// error stream when the file is missing or cannot be used. A file that exists
// but cannot be used is first kept beside it with ".broken" appended, so the
// next save cannot destroy what it held.
Settings loadSettings(const std::filesystem::path& relativePath);

// The settings as the text of the settings file (indent of four spaces, no
// line break at the end).
std::string settingsToText(const Settings& settings);

// Writes the settings file (see writeAppDataFile for what can fail).
void saveSettings(const Settings& settings);
