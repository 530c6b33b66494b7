#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A Tiled JSON map (orthogonal, finite) as the editor saves it. The model
// mirrors the file closely; the game itself uses only a few of the fields.
namespace tiled {

enum class LayerType : std::int32_t { TileLayer, ObjectGroup };
enum class Orientation : std::int32_t { Orthogonal, Isometric, Staggered, Hexagonal };
enum class RenderOrder : std::int32_t { RightDown, RightUp, LeftDown, LeftUp };
enum class DrawOrder : std::int32_t { TopDown };
enum class MapType : std::int32_t { Map };

struct TileLayer {
    std::uint32_t id = 0;
    std::string name;
    LayerType type = LayerType::TileLayer;
    // Tile ids row by row from the top-left cell; 0 is an empty cell. The
    // editor keeps flip flags in the top bits, so flipped tiles read negative.
    std::vector<std::int32_t> data;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t opacity = 0;
    bool visible = true;
};

struct ObjectText {
    std::string text;
    bool wrap = false;
};

struct MapObject {
    std::int32_t id = 0;
    float x = 0.f; // pixels
    float y = 0.f; // pixels
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string name;
    std::string type;
    std::int32_t rotation = 0;
    bool point = false;
    std::optional<ObjectText> text;
    bool visible = true;
};

struct ObjectGroup {
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string name;
    std::vector<MapObject> objects;
    DrawOrder draworder = DrawOrder::TopDown;
    LayerType type = LayerType::ObjectGroup;
    bool visible = true;
    std::uint32_t opacity = 0;
};

using Layer = std::variant<TileLayer, ObjectGroup>;

struct TilesetRef {
    std::uint32_t firstgid = 0;
    std::string source;
};

struct FiniteMapModel {
    std::int32_t compressionlevel = 0;
    std::int32_t nextlayerid = 0;
    std::int32_t nextobjectid = 0;
    std::uint32_t width = 0;      // tiles
    std::uint32_t height = 0;     // tiles
    std::uint32_t tilewidth = 0;  // pixels
    std::uint32_t tileheight = 0; // pixels
    std::vector<Layer> layers;
    bool infinite = false;
    Orientation orientation = Orientation::Orthogonal;
    RenderOrder renderorder = RenderOrder::RightDown;
    std::vector<TilesetRef> tilesets;
    MapType type = MapType::Map;
    std::string tiledversion;
    std::string version;
};

} // namespace tiled
