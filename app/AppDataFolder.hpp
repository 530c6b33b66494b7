#pragma once

#include "framework/Error.hpp"

#include <filesystem>
#include <functional>
#include <string>

// The folder that keeps the player's files: "Tarnwick" in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), or the relative
// folder "Tarnwick" when no usable home is known.
std::filesystem::path getAppDataFolder();

// The text of a file in that folder (CR LF read as LF).
zup::Expected<std::string> readAppDataFile(const std::filesystem::path& relativePath);

// Replaces a file in that folder as a whole: readers see either the old or the
// new text, never a part. Missing folders are created. When the file is a
// symbolic link, the file it points to is replaced and the link kept. Any
// failure (a folder that cannot be created included) is reported as one line
// on SFML's error stream and the old file is left as it was.
void writeAppDataFile(const std::filesystem::path& relativePath, const std::string& text);

// The same, with the text that makeText gives for the file as it is now (its
// text, or the error of reading it). From that read to the replacement the
// folder stays locked: another copy of the game saving into it meanwhile
// waits, so no save builds on a file that the other is about to replace.
void updateAppDataFile(const std::filesystem::path& relativePath,
                       const std::function<std::string(const zup::Expected<std::string>& present)>& makeText);

// Removes what saves of that file left behind when they were killed half-way.
void removeStaleTemporaryFiles(const std::filesystem::path& relativePath);
