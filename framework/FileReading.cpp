/*
 * Reads files and SFML input streams whole into strings, and reports failure as an Error value
 * rather than throwing. Both file readers first refuse paths that exist but are not regular files,
 * then open them. readFileAsString reads through an SFML stream and keeps the bytes unchanged;
 * readWholeFile reads through std::ifstream and folds CR LF into LF. Exceptions raised inside are
 * caught and turned into Errors.
 */
#include "framework/FileReading.hpp"

#include <SFML/System/FileInputStream.hpp>

#include <fstream>

namespace zup {

std::string notARegularFile(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || std::filesystem::is_regular_file(status)) {
        return {};
    }
    return "it is not a regular file";
}

std::expected<std::string, Error> readInputStream(sf::InputStream& stream)
{
    const sf::Int64 size = stream.getSize();
    // SFML's getSize gives -1 when the stream cannot tell its size.
    if (size < 0) {
        return std::unexpected(Error("Cannot get stream size"));
    }
    std::string data(static_cast<std::size_t>(size), '\0');
    const sf::Int64 count = stream.read(data.data(), size);
    if (count < 0) {
        return std::unexpected(Error("Error while reading stream"));
    }
    // A short read is an error rather than a shorter string.
    if (count != size) {
        return std::unexpected(Error("Could not read requested amount of bytes"));
    }
    return data;
}

std::expected<std::string, Error> readFileAsString(const std::filesystem::path& path)
{
    const std::string failure = "Could not open file '" + path.string() + "' for reading: ";
    try {
        if (const std::string reason = notARegularFile(path); !reason.empty()) {
            return std::unexpected(Error(failure + reason));
        }
        sf::FileInputStream stream;
        if (!stream.open(path.string())) {
            // SFML 2 reports the failure by its result; use the text its
            // exception would carry.
            return std::unexpected(Error(failure + "Failed to open file input stream"));
        }
        return readInputStream(stream);
    } catch (const std::exception& e) {
        return std::unexpected(errorFrom(e, failure));
    }
}

std::expected<std::string, Error> readWholeFile(const std::filesystem::path& path)
{
    try {
        if (const std::string reason = notARegularFile(path); !reason.empty()) {
            return std::unexpected(Error("Could not open file '" + path.string() + "': " + reason));
        }
        std::ifstream file(path, std::ios::in | std::ios::binary);
        if (!file.is_open()) {
            return std::unexpected(Error("Could not open file '" + path.string() + "'"));
        }
        file.seekg(0, std::ios::end);
        const std::streamoff length = file.tellg();
        file.seekg(0, std::ios::beg);
        // A failed seek or a tellg of -1 stops here, before anything is allocated.
        if (length < 0 || !file) {
            return std::unexpected(Error("Could not read file '" + path.string() + "'"));
        }
        std::string raw(static_cast<std::size_t>(length), '\0');
        file.read(raw.data(), length);
        // The string is cut to the bytes actually read, in case the file shrank after its length
        // was taken.
        raw.resize(static_cast<std::size_t>(file.gcount()));

        // Text files may come from Windows editors: CR LF reads as LF.
        std::string text;
        text.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // Only a CR right before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR
            // stays.
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
                continue;
            }
            text.push_back(raw[i]);
        }
        return text;
    } catch (const std::exception& e) {
        // No prefix is added: an Exception thrown inside keeps its message and trace.
        return std::unexpected(errorFrom(e));
    }
}

} // namespace zup
