/*
 * Parses JSON clip and animation descriptions into Clip frame layouts. Both loaders open the file
 * as an SFML stream, read it whole and parse it with nlohmann::json. They then read the frame
 * size, the bounds, the optional spacing and the frame count, and hand them to Clip::init. Integer
 * fields pass a range check, so values outside 32 bits throw instead of wrapping. Failures are
 * thrown as std::runtime_error, std::out_of_range, std::length_error, a JSON library exception or
 * zup::Exception.
 */
#include "framework/JsonLoader.hpp"

#include "framework/Error.hpp"
#include "framework/FileReading.hpp"

#include <SFML/System/FileInputStream.hpp>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zup {

namespace {

using nlohmann::json;

// A number of the given integer type. Fractions are cut off and booleans
// read as 0 or 1 as the JSON library does; values outside the type are
// refused rather than wrapped (a float outside the range has no defined
// conversion at all).
template <typename Int> Int readInteger(const json& object, const char* key)
{
    const json& value = object.at(key);
    constexpr auto lowest = std::numeric_limits<Int>::min();
    constexpr auto highest = std::numeric_limits<Int>::max();
    bool inRange = true;
    if (value.is_number_float()) {
        // The fraction is cut off before the check, so 4294967295.9 passes for uint32 and reads as
        // 4294967295; NaN and infinities fail.
        const double number = std::trunc(value.get<double>());
        inRange =
            std::isfinite(number) && number >= static_cast<double>(lowest) && number <= static_cast<double>(highest);
    } else if (value.is_number_unsigned()) {
        // Unsigned values compare in 64 bits: 4294967296 fails for uint32, and 2147483648 fails
        // for int32.
        inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest);
    } else if (value.is_number_integer()) {
        // Negative numbers land here; -1 fails against the uint32 lowest value of 0.
        const auto number = value.get<std::int64_t>();
        inRange = number >= static_cast<std::int64_t>(lowest) && number <= static_cast<std::int64_t>(highest);
    }
    if (!inRange) {
        throw std::out_of_range("Value " + value.dump() + " of \"" + key + "\" is out of range for " +
                                (std::numeric_limits<Int>::is_signed ? "a signed" : "an unsigned") + " 32-bit integer");
    }
    return value.get<Int>(); // anything that is no number fails here with the library's text
}

sf::IntRect parseBounds(const json& bounds)
{
    // A negative width or height passes here; Clip::init then fits no column or row and lays out
    // no frames.
    return {readInteger<std::int32_t>(bounds, "left"), readInteger<std::int32_t>(bounds, "top"),
            readInteger<std::int32_t>(bounds, "width"), readInteger<std::int32_t>(bounds, "height")};
}

json parseStream(sf::InputStream& stream)
{
    // A read failure throws zup::Exception; malformed JSON throws the library's parse error.
    return json::parse(valueOrThrow(readInputStream(stream)));
}

void openFile(sf::FileInputStream& stream, const std::filesystem::path& path)
{
    // What SFML 3's stream throws; SFML 2 reports the failure by its result.
    // A library's exception: the loader that catches it names the file.
    if (const std::string reason = notARegularFile(path); !reason.empty()) {
        throw std::runtime_error(reason);
    }
    if (!stream.open(path.string())) {
        throw std::runtime_error("Failed to open file input stream");
    }
}

} // namespace

// The stream lives only for this call, so the returned clip holds no link to the file.
Clip JsonLoader::loadClip(const std::filesystem::path& path)
{
    sf::FileInputStream stream;
    openFile(stream, path);
    return loadClipFromStream(stream);
}

AnimationStates JsonLoader::loadAnimationStates(const std::filesystem::path& path)
{
    sf::FileInputStream stream;
    openFile(stream, path);
    return loadAnimationStatesFromStream(stream);
}

Clip JsonLoader::loadClipFromStream(sf::InputStream& stream)
{
    const json document = parseStream(stream);
    const sf::Vector2u frameSize = parseFrameSize(document.at("frame"));
    const sf::IntRect bounds = parseBounds(document.at("bounds"));
    // Without spacing the frames touch, and without nframes the count of 0 asks Clip::init for
    // every frame that fits.
    const sf::Vector2u spacing =
        document.contains("spacing") ? parseFrameSpacing(document.at("spacing")) : sf::Vector2u(0, 0);
    const std::uint32_t frameCount = document.contains("nframes") ? readInteger<std::uint32_t>(document, "nframes") : 0;

    // Frames are laid out in steps of size plus spacing; a step of 0 has no layout.
    if (std::uint64_t{frameSize.x} + spacing.x == 0) {
        throw Exception("Cannot lay out frames: frame width and horizontal spacing are both 0");
    }
    if (std::uint64_t{frameSize.y} + spacing.y == 0) {
        throw Exception("Cannot lay out frames: frame height and vertical spacing are both 0");
    }

    Clip clip;
    clip.init(frameSize, bounds, frameCount, spacing);
    return clip;
}

AnimationStates JsonLoader::loadAnimationStatesFromStream(sf::InputStream& stream)
{
    const json document = parseStream(stream);

    sf::Vector2u defaultFrame(0, 0);
    sf::Vector2u defaultSpacing(0, 0);
    // A defaults entry that is not an object is ignored, which leaves the frame size and spacing
    // at zero.
    if (document.contains("defaults") && document.at("defaults").is_object()) {
        const json& defaults = document.at("defaults");
        if (defaults.contains("frame")) {
            defaultFrame = parseFrameSize(defaults.at("frame"));
        }
        if (defaults.contains("spacing")) {
            defaultSpacing = parseFrameSpacing(defaults.at("spacing"));
        }
    }

    AnimationStates states;
    if (!document.contains("states")) {
        // A file without states gives an empty map, not an error.
        return states;
    }
    std::size_t totalFrames = 0;
    for (const json& state : document.at("states")) {
        const std::string name = state.at("name").get<std::string>();
        // A state's own frame or spacing replaces the default as a whole.
        const sf::Vector2u frameSize = state.contains("frame") ? parseFrameSize(state.at("frame")) : defaultFrame;
        const sf::Vector2u spacing =
            state.contains("spacing") ? parseFrameSpacing(state.at("spacing")) : defaultSpacing;
        const std::uint32_t frameCount = state.contains("nframes") ? readInteger<std::uint32_t>(state, "nframes") : 0;
        const sf::IntRect bounds = parseBounds(state.at("bounds"));
        // This runs after the bounds are read, so a state missing its bounds fails on that first;
        // a zero width or height from either source is refused.
        if (frameSize.x == 0 || frameSize.y == 0) {
            throw Exception("No frame was defined either in defaults block or for state " + name);
        }
        // Later states of the same name are still checked, but the first one stays.
        Clip clip;
        clip.init(frameSize, bounds, frameCount, spacing);
        // Only frames actually laid out are counted: 16 states of 4096 reach 65536 and pass, and a
        // seventeenth makes 69632 and throws.
        totalFrames += clip.frames.size();
        if (totalFrames > maxAnimationFrames) {
            throw std::length_error("The states hold more than the " + std::to_string(maxAnimationFrames) +
                                    " frames an animation file may have");
        }
        states.emplace(name, std::move(clip));
    }
    return states;
}

sf::Vector2u JsonLoader::parseFrameSize(const nlohmann::json& frame)
{
    // A missing key throws the JSON library's out_of_range from at().
    return {readInteger<std::uint32_t>(frame, "width"), readInteger<std::uint32_t>(frame, "height")};
}

sf::Vector2u JsonLoader::parseFrameSpacing(const nlohmann::json& spacing)
{
    // The keys are horizontal and vertical; both are required, as for the frame size.
    return {readInteger<std::uint32_t>(spacing, "horizontal"), readInteger<std::uint32_t>(spacing, "vertical")};
}

} // namespace zup
