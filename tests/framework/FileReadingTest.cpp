/*
 * Checks the zup file readers. readFileAsString returns a file's bytes as they are, and
 * readWholeFile returns its text with each CR LF pair turned into LF. Both refuse entries that are
 * not regular files and report missing ones. readInputStream reads a whole sf::InputStream. A
 * scripted stream drives it to each of its failure texts, and a memory stream shows that it reads
 * from the stream's current position.
 */
#include "framework/FileReading.hpp"

#include "support/TempDir.hpp"

#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

using testing_support::TempDir;

TEST(FileReading, BytesAndTextOfFiles)
{
    const TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::string asString; // readFileAsString: unchanged
        std::string asText;   // readWholeFile: CR LF -> LF
    };
    // A lone CR is left alone by both readers, and only the CR LF pair shrinks. That is why the 5
    // binary bytes become 4 as text.
    const Case cases[] = {
        {"empty", "", "", ""},
        {"plain", "a\nb\n", "a\nb\n", "a\nb\n"},
        {"crlf", "a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
        {"lone cr", "a\rb\r", "a\rb\r", "a\rb\r"},
        {"binary", std::string("\0\x01\xff\r\n", 5), std::string("\0\x01\xff\r\n", 5), std::string("\0\x01\xff\n", 4)},
    };
    for (const Case& c : cases) {
        const auto file = dir.write(c.name, c.bytes);
        const auto bytes = zup::readFileAsString(file);
        ASSERT_TRUE(bytes.has_value()) << c.name << ": " << bytes.error().message;
        EXPECT_EQ(*bytes, c.asString) << c.name;
        const auto text = zup::readWholeFile(file);
        ASSERT_TRUE(text.has_value()) << c.name << ": " << text.error().message;
        EXPECT_EQ(*text, c.asText) << c.name;
    }
}

TEST(FileReading, OnlyRegularFilesAreRead)
{
    // A folder used to claim a huge size, a FIFO blocked the reader for ever.
    const TempDir dir;
    const auto fifo = dir / "fifo.json";
    // POSIX mkfifo makes a named pipe, an entry that exists but is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto target = dir.write("real.json", "{}");
    const auto link = dir / "link.json";
    std::filesystem::create_symlink(target, link);
    // The two readers word the refusal differently: only readFileAsString adds "for reading".
    for (const auto& path : {dir.path(), fifo}) {
        const auto bytes = zup::readFileAsString(path);
        ASSERT_FALSE(bytes.has_value()) << path;
        EXPECT_EQ(bytes.error().message,
                  "Could not open file '" + path.string() + "' for reading: it is not a regular file");
        const auto text = zup::readWholeFile(path);
        ASSERT_FALSE(text.has_value()) << path;
        EXPECT_EQ(text.error().message, "Could not open file '" + path.string() + "': it is not a regular file");
    }
    // A link to a regular file is read as the file.
    EXPECT_EQ(zup::readFileAsString(link).value(), "{}");
    EXPECT_EQ(zup::readWholeFile(link).value(), "{}");
}

TEST(FileReading, MissingFile)
{
    const TempDir dir;
    const auto path = dir / "nope.json";
    const auto bytes = zup::readFileAsString(path);
    ASSERT_FALSE(bytes.has_value());
    // readFileAsString puts the opening failure's own text after the path.
    EXPECT_EQ(bytes.error().message,
              "Could not open file '" + path.string() + "' for reading: Failed to open file input stream");

    const auto text = zup::readWholeFile(path);
    ASSERT_FALSE(text.has_value());
    // For readWholeFile only two things are checked: that the text names the path and that it fits
    // on one line.
    EXPECT_NE(text.error().message.find(path.string()), std::string::npos);
    EXPECT_EQ(text.error().message.find('\n'), std::string::npos) << "one line";
}

// A stream whose answers the test decides.
class ScriptedStream : public sf::InputStream {
public:
    // size is what getSize reports, and readResult is what every read returns. A positive result
    // fills that many bytes with 'x', capped at the requested amount.
    ScriptedStream(sf::Int64 size, sf::Int64 readResult) : size_(size), readResult_(readResult) {}
    sf::Int64 read(void* data, sf::Int64 size) override
    {
        if (readResult_ > 0) {
            std::memset(data, 'x', static_cast<std::size_t>(std::min(size, readResult_)));
        }
        return readResult_;
    }
    sf::Int64 seek(sf::Int64) override { return 0; }
    sf::Int64 tell() override { return 0; }
    sf::Int64 getSize() override { return size_; }

private:
    sf::Int64 size_;
    sf::Int64 readResult_;
};

TEST(FileReading, StreamFailures)
{
    struct Case {
        sf::Int64 size;
        sf::Int64 readResult;
        const char* message;
    };
    // A size of -1 fails before any read. A read result of -1 is an error. Getting 2 of the 4
    // bytes reported counts as a short read.
    const Case cases[] = {
        {-1, 0, "Cannot get stream size"},
        {4, -1, "Error while reading stream"},
        {4, 2, "Could not read requested amount of bytes"},
    };
    for (const Case& c : cases) {
        ScriptedStream stream(c.size, c.readResult);
        const auto result = zup::readInputStream(stream);
        ASSERT_FALSE(result.has_value()) << c.message;
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST(FileReading, StreamReadPartwayCannotBeReadWhole)
{
    const char data[] = "abcdef";
    sf::MemoryInputStream stream;
    stream.open(data, 6);
    char first[2];
    stream.read(first, 2);
    // Two of the six bytes are already consumed, so only four remain for the six that getSize
    // reports, and the read comes up short.
    const auto result = zup::readInputStream(stream);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Could not read requested amount of bytes");

    // Rewinding to the start lets all six bytes be read.
    stream.seek(0);
    EXPECT_EQ(zup::readInputStream(stream).value(), "abcdef");
}

} // namespace
