/*
 * Checks zup::JsonLoader, which reads JSON descriptions of sprite clips and of named animation
 * states and builds zup::Clip objects from them. Helpers feed text through an
 * sf::MemoryInputStream and turn any exception into its text. Each table case gives a JSON input
 * plus either the expected frame size, spacing and frame corners, or a part of the error text.
 * Errors are of two kinds. The JSON library reports malformed input, missing keys and wrong types.
 * The loader itself reports out-of-range numbers, zero layout steps and states without a frame.
 * File cases check that folders, FIFOs and missing files are refused.
 */
#include "framework/JsonLoader.hpp"

#include "framework/Error.hpp"
#include "support/TempDir.hpp"

#include <SFML/System/MemoryInputStream.hpp>

#include "support/Corners.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_support::Corners;
using testing_support::cornersOf;
using testing_support::TempDir;

zup::Clip clipFrom(const std::string& text)
{
    sf::MemoryInputStream stream;
    stream.open(text.data(), text.size());
    // The clip is built straight from the string's bytes, with no file involved.
    return zup::JsonLoader().loadClipFromStream(stream);
}

zup::AnimationStates statesFrom(const std::string& text)
{
    sf::MemoryInputStream stream;
    stream.open(text.data(), text.size());
    return zup::JsonLoader().loadAnimationStatesFromStream(stream);
}

// The text of whatever the call throws, or "" when it does not throw.
template <typename F> std::string thrownBy(F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(JsonLoader, ReadsClipDescriptions)
{
    struct Case {
        const char* json;
        sf::Vector2u frameSize;
        sf::Vector2u spacing;
        Corners corners;
    };
    // In the second case the columns would be 4, 22 and 40, the last ending at 56, which is 4 +
    // 52. nframes 2 keeps the first two, so no warning is printed, and the unknown key is ignored.
    // In the zero-width case the step comes from the spacing alone, giving 0, 2 and 4, with the
    // last frame ending on the bounds' right edge.
    const Case cases[] = {
        // Without "spacing" and "nframes": no gaps, every frame that fits.
        {R"({"frame": {"width": 16, "height": 16}, "bounds": {"left": 0, "top": 0, "width": 32, "height": 32}})",
         {16, 16},
         {0, 0},
         {{0, 0}, {16, 0}, {0, 16}, {16, 16}}},
        {R"({"frame": {"width": 16, "height": 8}, "bounds": {"left": 4, "top": 2, "width": 52, "height": 8},
             "spacing": {"horizontal": 2, "vertical": 0}, "nframes": 2, "unknown": [1]})",
         {16, 8},
         {2, 0},
         {{4, 2}, {22, 2}}},
        {R"({"frame": {"width": 16, "height": 16}, "bounds": {"left": 0, "top": 0, "width": 64, "height": 32},
             "nframes": 0})",
         {16, 16},
         {0, 0},
         {{0, 0}, {16, 0}, {32, 0}, {48, 0}, {0, 16}, {16, 16}, {32, 16}, {48, 16}}},
        // Numbers as the JSON library reads them: fractions cut off, true is 1.
        {R"({"frame": {"width": 16.9, "height": 16}, "bounds": {"left": 0, "top": 0, "width": 32, "height": 16},
             "nframes": true})",
         {16, 16},
         {0, 0},
         {{0, 0}}},
        // A zero-width frame is fine as long as the spacing moves on.
        {R"({"frame": {"width": 0, "height": 4}, "bounds": {"left": 0, "top": 0, "width": 4, "height": 4},
             "spacing": {"horizontal": 2, "vertical": 0}})",
         {0, 4},
         {2, 0},
         {{0, 0}, {2, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        // Capturing stderr makes any over-count warning fail the case.
        testing::internal::CaptureStderr();
        const zup::Clip clip = clipFrom(c.json);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.json;
        EXPECT_EQ(clip.frameSize, c.frameSize) << c.json;
        EXPECT_EQ(clip.frameSpacing, c.spacing) << c.json;
        EXPECT_EQ(cornersOf(clip), c.corners) << c.json;
    }
}

TEST(JsonLoader, BadClipDescriptionsThrowWithAClearText)
{
    const std::string bounds = R"("bounds": {"left": 0, "top": 0, "width": 32, "height": 32})";
    struct Case {
        std::string json;
        std::string text; // a part of the exception's text
    };
    // The range checks follow the target field. Frame sizes must fit an unsigned 32-bit integer,
    // so -1 fails. Bounds must fit a signed one, so 4294967296 fails there. A zero frame dimension
    // is refused only when the spacing on the same axis is also 0, whether that 0 is explicit or
    // the default.
    const Case cases[] = {
        {"{", "parse error"},
        {"[]", "cannot use at() with array"},
        {"{" + bounds + "}", "key 'frame' not found"},
        {R"({"frame": {"width": 16, "height": 16}})", "key 'bounds' not found"},
        {R"({"frame": {"width": 16}, )" + bounds + "}", "key 'height' not found"},
        {R"({"frame": {"width": "16", "height": 16}, )" + bounds + "}", "type must be number, but is string"},
        {R"({"frame": {"width": null, "height": 16}, )" + bounds + "}", "type must be number, but is null"},
        {R"({"frame": {"width": 16, "height": 16}, "nframes": [], )" + bounds + "}", "type must be number"},
        {R"({"frame": {"width": -1, "height": 16}, )" + bounds + "}",
         R"(Value -1 of "width" is out of range for an unsigned 32-bit integer)"},
        {R"({"frame": {"width": 1e20, "height": 16}, )" + bounds + "}", "is out of range for an unsigned"},
        {R"({"frame": {"width": 16, "height": 16}, "bounds": {"left": 0, "top": 0, "width": 4294967296, "height": 1}})",
         R"(Value 4294967296 of "width" is out of range for a signed 32-bit integer)"},
        {R"({"frame": {"width": 0, "height": 16}, )" + bounds + "}",
         "Cannot lay out frames: frame width and horizontal spacing are both 0"},
        {R"({"frame": {"width": 16, "height": 0}, "spacing": {"horizontal": 0, "vertical": 0}, )" + bounds + "}",
         "Cannot lay out frames: frame height and vertical spacing are both 0"},
    };
    for (const Case& c : cases) {
        const std::string text = thrownBy([&] { clipFrom(c.json); });
        // The texts are matched as parts rather than whole, since both the library's messages and
        // the loader's carry more around them.
        EXPECT_NE(text.find(c.text), std::string::npos) << c.json << "\nthrew: " << text;
    }
}

TEST(JsonLoader, FilesThatCannotBeRead)
{
    const TempDir dir;
    std::filesystem::create_directories(dir / "folder.png.clip");
    ASSERT_EQ(::mkfifo((dir / "fifo.png.clip").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "missing.png.clip", "Failed to open file input stream"},
        {dir / "folder.png.clip", "it is not a regular file"},
        {dir / "fifo.png.clip", "it is not a regular file"}, // blocked for ever before
    };
    for (const auto& [path, expected] : cases) {
        // For a file the thrown text is only the reason, with no "Error message:" heading. Both
        // loaders give the same text for each entry.
        EXPECT_EQ(thrownBy([&] { zup::JsonLoader().loadClip(path); }), expected) << path;
        EXPECT_EQ(thrownBy([&] { zup::JsonLoader().loadAnimationStates(path); }), expected) << path;
    }

    // A stream that cannot be read whole.
    class Broken : public sf::InputStream {
    public:
        sf::Int64 read(void*, sf::Int64) override { return -1; }
        sf::Int64 seek(sf::Int64) override { return -1; }
        sf::Int64 tell() override { return 0; }
        sf::Int64 getSize() override { return -1; }
    } broken;
    const std::string text = thrownBy([&] { zup::JsonLoader().loadClipFromStream(broken); });
    // A stream failure, unlike a file failure, comes out in the zup::Exception form: the message
    // first, then the trace after the blank line.
    EXPECT_TRUE(text.starts_with("Error message: Cannot get stream size\n\n")) << text;

    const auto file = dir.write("ball.png.clip", R"({"frame": {"width": 8, "height": 8},
        "bounds": {"left": 0, "top": 0, "width": 16, "height": 8}})");
    // 16 by 8 bounds hold two 8 by 8 frames with no spacing.
    EXPECT_EQ(zup::JsonLoader().loadClip(file).frames.size(), 2u);
}

TEST(JsonLoader, ReadsAnimationStates)
{
    // The defaults give 8 by 8 frames with a 1 pixel gap, so the step is 9. idle has room for many
    // columns in 100 pixels, but nframes 2 keeps 0 and 9. roll's width of 17 fits 0 and 9, the
    // second ending at 17. big overrides both settings to 16 by 16 with no gap, giving 0 and 16.
    const zup::AnimationStates states = statesFrom(R"({
        "defaults": {"frame": {"width": 8, "height": 8}, "spacing": {"horizontal": 1, "vertical": 1}},
        "states": [
            {"name": "idle", "nframes": 2, "bounds": {"left": 0, "top": 0, "width": 100, "height": 8}},
            {"name": "roll", "bounds": {"left": 0, "top": 9, "width": 17, "height": 8}},
            {"name": "big", "frame": {"width": 16, "height": 16}, "spacing": {"horizontal": 0, "vertical": 0},
             "bounds": {"left": 0, "top": 20, "width": 32, "height": 16}},
            {"name": "idle", "frame": {"width": 4, "height": 4},
             "bounds": {"left": 50, "top": 50, "width": 4, "height": 4}}
        ]})");
    // There are four entries but only three names, because the later idle is not stored.
    ASSERT_EQ(states.size(), 3u);
    // The defaults' frame and spacing; the count is never a default.
    EXPECT_EQ(cornersOf(states.at("idle")), (Corners{{0, 0}, {9, 0}})) << "the first of two states named idle";
    EXPECT_EQ(states.at("idle").frameSpacing, sf::Vector2u(1, 1));
    EXPECT_EQ(cornersOf(states.at("roll")), (Corners{{0, 9}, {9, 9}}));
    EXPECT_EQ(cornersOf(states.at("big")), (Corners{{0, 20}, {16, 20}}));
    EXPECT_EQ(states.at("big").frameSize, sf::Vector2u(16, 16));

    // "states" as an object: its values in key order, so "a" comes first.
    const auto fromObject = statesFrom(R"({"states": {
        "b": {"name": "dup", "frame": {"width": 4, "height": 4}, "bounds": {"left": 10, "top": 0, "width": 4, "height": 4}},
        "a": {"name": "dup", "frame": {"width": 4, "height": 4}, "bounds": {"left": 20, "top": 0, "width": 4, "height": 4}}}})");
    ASSERT_EQ(fromObject.size(), 1u);
    EXPECT_EQ(cornersOf(fromObject.at("dup")), (Corners{{20, 0}}));

    // A missing, null or empty "states", or a top-level array, gives no states rather than an
    // error.
    for (const char* empty : {"{}", R"({"states": null})", R"({"states": []})", "[1, 2]"}) {
        EXPECT_TRUE(statesFrom(empty).empty()) << empty;
    }
}

TEST(JsonLoader, BadAnimationStatesThrow)
{
    const std::string bounds = R"("bounds": {"left": 0, "top": 0, "width": 8, "height": 8})";
    const std::string noFrame = "Error message: No frame was defined either in defaults block or for state ";
    struct Case {
        std::string json;
        std::string text; // the start of the exception's text, or a part of it for library errors
        bool prefix;
    };
    // The first three cases show two rules. A defaults value that is not an object counts as no
    // defaults. A state frame with a height of 0 and no spacing is reported as no frame at all.
    const Case cases[] = {
        {R"({"states": [{"name": "idle", )" + bounds + "}]}", noFrame + "idle\n\n", true},
        {R"({"defaults": 5, "states": [{"name": "idle", )" + bounds + "}]}", noFrame + "idle\n\n", true},
        {R"({"defaults": {"frame": {"width": 8, "height": 8}}, "states": [{"name": "flat",
             "frame": {"width": 8, "height": 0}, )" +
             bounds + "}]}",
         noFrame + "flat\n\n", true},
        // A later state of a taken name is still checked.
        {R"({"defaults": {"frame": {"width": 8, "height": 8}}, "states": [{"name": "a", )" + bounds +
             R"(}, {"name": "a"}]})",
         "key 'bounds' not found", false},
        {R"({"states": [{"frame": {"width": 8, "height": 8}, )" + bounds + "}]}", "key 'name' not found", false},
        {R"({"states": [{"name": 3, "frame": {"width": 8, "height": 8}, )" + bounds + "}]}",
         "type must be string, but is number", false},
        {R"({"states": [7]})", "cannot use at() with number", false},
        {R"({"states": "idle"})", "cannot use at() with string", false},
        {R"({"defaults": {"frame": []}, "states": []})", "cannot use at() with array", false},
    };
    for (const Case& c : cases) {
        const std::string text = thrownBy([&] { statesFrom(c.json); });
        // The loader's own errors are checked from the start through the blank line before the
        // trace, while library errors are checked only for a part.
        if (c.prefix) {
            EXPECT_TRUE(text.starts_with(c.text)) << c.json << "\nthrew: " << text;
        } else {
            EXPECT_NE(text.find(c.text), std::string::npos) << c.json << "\nthrew: " << text;
        }
    }
}

} // namespace
