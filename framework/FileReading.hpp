#pragma once

#include "framework/Error.hpp"

#include <filesystem>
#include <string>

namespace sf {
class InputStream;
}

namespace zup {

// Reads everything from the stream's current position to its end.
std::expected<std::string, Error> readInputStream(sf::InputStream& stream);

// The file's bytes exactly as they are on disk.
std::expected<std::string, Error> readFileAsString(const std::filesystem::path& path);

// The file as text: CR LF line ends become LF.
std::expected<std::string, Error> readWholeFile(const std::filesystem::path& path);

} // namespace zup
