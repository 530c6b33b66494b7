#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tiled {
struct FiniteMapModel;
}

// The tile ids of one tile layer, row by row from the top-left cell.
struct TileLayerData {
    std::vector<std::int32_t> tiles;
};

// One object of an object group: the ball's start or a text label.
struct LevelObject {
    float x = 0.f; // pixels
    float y = 0.f; // pixels
    bool hasText = false;
    std::string text;
};

// The flat description of one level, built from its map for each attempt.
struct MapData {
    explicit MapData(const tiled::FiniteMapModel& map);

    // The id of cell (x, y) of the first tile layer; cells the layer lacks
    // read as empty.
    std::int32_t tileAt(std::uint32_t x, std::uint32_t y) const;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    std::vector<TileLayerData> tileLayers;
    std::vector<std::vector<LevelObject>> objectGroups;
};
