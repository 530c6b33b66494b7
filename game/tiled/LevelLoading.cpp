#include "game/tiled/LevelLoading.hpp"

#include "framework/FileReading.hpp"
#include "game/tiled/MapReaders.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tiled {

void checkPlayable(const FiniteMapModel& map, const std::string& source)
{
    const auto refuse = [&](const std::string& what) {
        throw std::runtime_error(fmt::format("Level '{}' cannot be played: {}", source, what));
    };
    if (map.width == 0 || map.width > maxMapSide) {
        refuse(fmt::format("its width {} is not between 1 and {}", map.width, maxMapSide));
    }
    if (map.height == 0 || map.height > maxMapSide) {
        refuse(fmt::format("its height {} is not between 1 and {}", map.height, maxMapSide));
    }

    const TileLayer* tiles = nullptr;
    const ObjectGroup* objects = nullptr;
    for (const auto& layer : map.layers) {
        if (tiles == nullptr) {
            tiles = std::get_if<TileLayer>(&layer);
        }
        if (objects == nullptr) {
            objects = std::get_if<ObjectGroup>(&layer);
        }
    }
    if (tiles == nullptr) {
        refuse("it has no tile layer");
    }
    const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
    if (tiles->data.size() < cells) {
        refuse(fmt::format("its first tile layer has {} tile ids, but a {} x {} map needs {}", tiles->data.size(),
                           map.width, map.height, cells));
    }
    if (objects == nullptr) {
        refuse("it has no object group");
    }
    bool hasBall = false;
    for (const auto& object : objects->objects) {
        hasBall = hasBall || !object.text.has_value();
    }
    if (!hasBall) {
        refuse("its first object group has no object without text for the ball's start");
    }
}

FiniteMapModel loadLevel(const std::filesystem::path& path)
{
    auto text = zup::readFileAsString(path);
    if (!text) {
        throw std::runtime_error(text.error().message);
    }
    const auto document = nlohmann::json::parse(*text, nullptr, true, false);
    FiniteMapModel map{};
    from_json(document, map);
    checkPlayable(map, path.string());
    return map;
}

} // namespace tiled
