#pragma once

#include "framework/Error.hpp"

#include <filesystem>
#include <string>

namespace sf {
class InputStream;
}

namespace zup {

// Why a path cannot be read as a file although something is there: a FIFO
// would block the reader for ever and a folder reads as nonsense. Empty when
// the path is a regular file (or a link to one) or cannot be examined, in which
// case opening it reports the real error.
std::string notARegularFile(const std::filesystem::path& path);

// Reads everything from the stream's current position to its end.
std::expected<std::string, Error> readInputStream(sf::InputStream& stream);

// The file's bytes exactly as they are on disk.
std::expected<std::string, Error> readFileAsString(const std::filesystem::path& path);

// The file as text: CR LF line ends become LF.
std::expected<std::string, Error> readWholeFile(const std::filesystem::path& path);

} // namespace zup
