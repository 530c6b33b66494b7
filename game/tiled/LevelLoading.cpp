/*
 * Parses Tiled JSON text into a FiniteMapModel and refuses maps that cannot be played. A refusal
 * throws a zup::Exception naming the level and the reason. parseLevel parses and then runs
 * checkPlayable, and loadLevel reads the file and hands its text to parseLevel. checkTileIds is
 * separate because it needs the tileset's tile count. checkLevelPositions reports a clash between
 * file names and sorted order as an error value, not a throw.
 */
#include "game/tiled/LevelLoading.hpp"

#include "framework/Error.hpp"
#include "framework/FileReading.hpp"
#include "game/tiled/LabelText.hpp"
#include "game/tiled/MapReaders.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace tiled {

namespace {

// Because refuse never returns, the checks below can go on to dereference what the earlier checks
// have guarded.
[[noreturn]] void refuse(const std::string& source, const std::string& what)
{
    throw zup::Exception(fmt::format("Level '{}' cannot be played: {}", source, what));
}

// Only the first tile layer is used; later tile layers are not looked at.
const TileLayer* firstTileLayer(const FiniteMapModel& map)
{
    for (const auto& layer : map.layers) {
        if (const auto* tiles = std::get_if<TileLayer>(&layer)) {
            return tiles;
        }
    }
    return nullptr;
}

// The editor keeps flips and rotations in the top bits of a tile id.
constexpr std::uint32_t flipBits = 0xF0000000u;

} // namespace

void checkPlayable(const FiniteMapModel& map, const std::string& source)
{
    if (map.width == 0 || map.width > maxMapSide) {
        refuse(source, fmt::format("its width {} is not between 1 and {}", map.width, maxMapSide));
    }
    if (map.height == 0 || map.height > maxMapSide) {
        refuse(source, fmt::format("its height {} is not between 1 and {}", map.height, maxMapSide));
    }
    // The width and height are widened to size_t before multiplying. Each has already passed the
    // maxMapSide bound.
    const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
    if (cells > maxMapCells) {
        refuse(source, fmt::format("its {} x {} cells are more than the {} one attempt can build", map.width,
                                   map.height, maxMapCells));
    }

    const TileLayer* tiles = firstTileLayer(map);
    const ObjectGroup* objects = nullptr;
    // The loop keeps the first object group it meets.
    for (const auto& layer : map.layers) {
        if (objects == nullptr) {
            objects = std::get_if<ObjectGroup>(&layer);
        }
    }
    if (tiles == nullptr) {
        refuse(source, "it has no tile layer");
    }
    // A data array longer than the cell count is accepted; ids past the last cell are ignored.
    if (tiles->data.size() < cells) {
        refuse(source, fmt::format("its first tile layer has {} tile ids, but a {} x {} map needs {}",
                                   tiles->data.size(), map.width, map.height, cells));
    }
    if (objects == nullptr) {
        refuse(source, "it has no object group");
    }
    bool hasBall = false;
    for (const auto& object : objects->objects) {
        // An object with text is a label, and every label must give a string id.
        if (object.text) {
            try {
                // The returned id is discarded; only a throw matters here.
                labelTextToStringId(object.text->text);
            } catch (const std::exception&) {
                refuse(source, fmt::format("its label '{}' has no tutorial number that fits", object.text->text));
            }
        } else {
            // Any object without text counts as the ball's start, and more than one is accepted.
            hasBall = true;
        }
    }
    if (!hasBall) {
        refuse(source, "its first object group has no object without text for the ball's start");
    }
}

void checkTileIds(const FiniteMapModel& map, std::size_t tileCount, const std::string& source)
{
    const TileLayer* tiles = firstTileLayer(map);
    if (tiles == nullptr) {
        return; // checkPlayable refuses such a map
    }
    // The min keeps the loop inside data even when checkPlayable has not run on this map.
    const std::size_t cells = std::min(tiles->data.size(), static_cast<std::size_t>(map.width) * map.height);
    for (std::size_t i = 0; i < cells; ++i) {
        // A negative id becomes a large unsigned value with top bits set, so the flip test below
        // catches it.
        const auto id = static_cast<std::uint32_t>(tiles->data[i]);
        const std::size_t column = i % map.width;
        const std::size_t row = i / map.width;
        if ((id & flipBits) != 0) {
            refuse(source, fmt::format("the tile at column {}, row {} is flipped or rotated, which the game cannot "
                                       "draw",
                                       column, row));
        }
        // Ids run from 1 to tileCount, with 0 as empty. Example: with 48 tiles, 48 passes and 49
        // is refused.
        if (id > tileCount) {
            refuse(source, fmt::format("the tile id {} at column {}, row {} is beyond the {} tiles of the tileset", id,
                                       column, row, tileCount));
        }
    }
}

FiniteMapModel parseLevel(const std::string& text, const std::string& source)
{
    // The arguments ask for an exception on malformed JSON and for comments not to be skipped.
    const auto document = nlohmann::json::parse(text, nullptr, true, false);
    FiniteMapModel map{};
    from_json(document, map);
    checkPlayable(map, source);
    return map;
}

FiniteMapModel loadLevel(const std::filesystem::path& path)
{
    return parseLevel(zup::valueOrThrow(zup::readFileAsString(path)), path.string());
}

std::optional<std::uint64_t> statedPosition(std::string_view fileName)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Example: "03-forest" gives 3, while "3-forest" and "ab-forest" state no position.
    if (fileName.size() < 3 || !digit(fileName[0]) || !digit(fileName[1]) || fileName[2] != '-') {
        return std::nullopt;
    }
    // Two digits, so the stated position is at most 99.
    return static_cast<std::uint64_t>((fileName[0] - '0') * 10 + (fileName[1] - '0'));
}

zup::Expected<void> checkLevelPositions(std::vector<std::string> names, const std::filesystem::path& folder)
{
    // Sorted as the level select sorts the level ids.
    std::sort(names.begin(), names.end());
    // Holds pointers into names, which stay valid because names is not changed after the sort.
    std::map<std::uint64_t, const std::string*> claimed;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        const auto stated = statedPosition(name);
        if (!stated) {
            continue;
        }
        // The duplicate test runs before the position test, so two files claiming one number are
        // reported as a clash.
        const auto [earlier, first] = claimed.emplace(*stated, &name);
        if (!first) {
            return std::unexpected(zup::Error(fmt::format("the level files {} and {} of '{}' both claim position {:02}",
                                                          *earlier->second, name, folder.string(), *stated)));
        }
        // Files without a prefix still take an index. Example: sorted "01-a", "02-b", "04-c" fails
        // at "04-c", which stands at 3, with ", after 02-b".
        if (*stated != index + 1) {
            const std::string after = index == 0 ? std::string() : fmt::format(", after {}", names[index - 1]);
            return std::unexpected(
                zup::Error(fmt::format("the level file {} of '{}' claims position {:02} but stands at position {} of "
                                       "the sorted folder{}",
                                       name, folder.string(), *stated, index + 1, after)));
        }
    }
    return {};
}

} // namespace tiled
