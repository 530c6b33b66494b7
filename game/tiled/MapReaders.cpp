/*
 * Turns a parsed Tiled JSON map into a FiniteMapModel through from_json overloads that
 * nlohmann::json finds for get<T>(). Each structure's overload reads its keys one by one with
 * readKey, which looks the key up with at() and hands the value to the readInto overload chosen by
 * the field's type. Integers go through lowBits to 32 bits, floats saturate to the float range,
 * and enumeration words go through fromTable. The map reads its layers, each layer picks tile
 * layer or object group from its type word, and object groups read their objects in turn.
 */
#include "game/tiled/MapReaders.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace tiled {

namespace {

using nlohmann::json;

// Integers of the file are 32 bits wide: anything larger keeps its low 32 bits
// and fractions are cut toward zero, the way the editor's own reader treats them.
std::uint32_t lowBits(const json& value)
{
    // Worked cases: 5e9 truncates to 5000000000 and reduces to 705032704; -1.5 truncates to -1,
    // fmod gives -1, and adding 2^32 gives 4294967295.
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // NaN and infinities have no low bits to keep, so they read as 0.
        if (!std::isfinite(number)) {
            return 0;
        }
        // fmod keeps the value exact, so even huge numbers reduce without a cast
        // that would overflow.
        double reduced = std::fmod(number, 4294967296.0);
        // fmod keeps the sign of the dividend, so a negative remainder is moved into 0 to 2^32 - 1
        // before the cast.
        if (reduced < 0) {
            reduced += 4294967296.0;
        }
        return static_cast<std::uint32_t>(reduced);
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? 1u : 0u;
    }
    // Integers; every other type throws the library's type error.
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

void readInto(const json& value, std::uint32_t& field)
{
    field = lowBits(value);
}

void readInto(const json& value, std::int32_t& field)
{
    // The low 32 bits are taken as a two's-complement value, so 4294967295 reads as -1 and
    // 2147483648 as -2147483648.
    field = static_cast<std::int32_t>(lowBits(value));
}

void readInto(const json& value, float& field)
{
    if (value.is_number_float()) {
        // Out-of-range doubles saturate instead of overflowing the conversion.
        const double number = value.get<double>();
        constexpr double largest = std::numeric_limits<float>::max();
        // A double such as 1e40 is clamped first and stores as the largest float.
        field = static_cast<float>(number > largest ? largest : number < -largest ? -largest : number);
        return;
    }
    if (value.is_boolean()) {
        field = value.get<bool>() ? 1.f : 0.f;
        return;
    }
    // Integers reach the library's own conversion, which throws for strings, arrays, objects and
    // null.
    field = value.get<float>();
}

void readInto(const json& value, bool& field)
{
    field = value.get<bool>();
}

void readInto(const json& value, std::string& field)
{
    field = value.get<std::string>();
}

void requireArray(const json& value)
{
    if (!value.is_array()) {
        // Thrown as the library's type_error with code 302, the same kind that other wrong-typed
        // values produce, so one catch covers both.
        throw json::type_error::create(302, std::string("type must be array, but is ") + value.type_name(), &value);
    }
}

// Tile data has its own overload, preferred over the template below, so every id passes through
// lowBits and the signed reinterpretation; an id of 2147483649 is stored as -2147483647.
void readInto(const json& value, std::vector<std::int32_t>& field)
{
    requireArray(value);
    // Cleared first so a reused vector is replaced, not appended to.
    field.clear();
    field.reserve(value.size());
    for (const auto& element : value) {
        std::int32_t id = 0;
        readInto(element, id);
        field.push_back(id);
    }
}

template <typename T> void readInto(const json& value, std::vector<T>& field)
{
    requireArray(value);
    field.clear();
    field.reserve(value.size());
    for (const auto& element : value) {
        T item{};
        // Unqualified, so the call resolves to the tiled::from_json overload for T.
        from_json(element, item);
        field.push_back(std::move(item));
    }
}

template <typename E> void readInto(const json& value, E& field) requires std::is_enum_v<E>
{
    from_json(value, field);
}

template <typename T> void readKey(const json& object, const char* key, T& field)
{
    // at() throws for a missing key and for a value that is no object, so a key can be optional
    // only where the caller checks contains() first, as the object reader does.
    readInto(object.at(key), field);
}

// A word outside the table, or a value that is no string at all, reads as the
// table's first entry.
template <typename E, std::size_t N>
E fromTable(const json& value, const std::array<std::pair<E, std::string_view>, N>& table)
{
    if (value.is_string()) {
        const auto& word = value.get_ref<const std::string&>();
        for (const auto& [entry, text] : table) {
            if (word == text) {
                return entry;
            }
        }
    }
    return table.front().first;
}

} // namespace

void from_json(const json& j, LayerType& value)
{
    static const std::array<std::pair<LayerType, std::string_view>, 2> table{{
        {LayerType::TileLayer, "tilelayer"},
        {LayerType::ObjectGroup, "objectgroup"},
    }};
    value = fromTable(j, table);
}

void from_json(const json& j, Orientation& value)
{
    static const std::array<std::pair<Orientation, std::string_view>, 4> table{{
        {Orientation::Orthogonal, "orthogonal"},
        {Orientation::Isometric, "isometric"},
        {Orientation::Staggered, "staggered"},
        {Orientation::Hexagonal, "hexagonal"},
    }};
    value = fromTable(j, table);
}

void from_json(const json& j, RenderOrder& value)
{
    static const std::array<std::pair<RenderOrder, std::string_view>, 4> table{{
        {RenderOrder::RightDown, "right-down"},
        {RenderOrder::RightUp, "right-up"},
        {RenderOrder::LeftDown, "left-down"},
        {RenderOrder::LeftUp, "left-up"},
    }};
    value = fromTable(j, table);
}

void from_json(const json& j, DrawOrder& value)
{
    static const std::array<std::pair<DrawOrder, std::string_view>, 1> table{{{DrawOrder::TopDown, "topdown"}}};
    value = fromTable(j, table);
}

void from_json(const json& j, MapType& value)
{
    static const std::array<std::pair<MapType, std::string_view>, 1> table{{{MapType::Map, "map"}}};
    value = fromTable(j, table);
}

void from_json(const json& j, TileLayer& layer)
{
    readKey(j, "id", layer.id);
    readKey(j, "name", layer.name);
    readKey(j, "data", layer.data);
    readKey(j, "x", layer.x);
    readKey(j, "y", layer.y);
    readKey(j, "width", layer.width);
    readKey(j, "height", layer.height);
    readKey(j, "opacity", layer.opacity);
    readKey(j, "type", layer.type);
    readKey(j, "visible", layer.visible);
}

void from_json(const json& j, ObjectGroup& group)
{
    readKey(j, "id", group.id);
    readKey(j, "x", group.x);
    readKey(j, "y", group.y);
    readKey(j, "name", group.name);
    readKey(j, "objects", group.objects);
    readKey(j, "draworder", group.draworder);
    readKey(j, "type", group.type);
    readKey(j, "visible", group.visible);
    readKey(j, "opacity", group.opacity);
}

void from_json(const json& j, MapObject& object)
{
    readKey(j, "id", object.id);
    readKey(j, "x", object.x);
    readKey(j, "y", object.y);
    readKey(j, "width", object.width);
    readKey(j, "height", object.height);
    readKey(j, "name", object.name);
    readKey(j, "type", object.type);
    readKey(j, "rotation", object.rotation);
    readKey(j, "visible", object.visible);
    // point and text are the only optional keys of an object; when text is present, its own text
    // and wrap keys are both required.
    if (j.contains("point")) {
        readKey(j, "point", object.point);
    }
    if (j.contains("text")) {
        const auto& member = j.at("text");
        ObjectText text;
        readKey(member, "text", text.text);
        readKey(member, "wrap", text.wrap);
        object.text = std::move(text);
    }
}

void from_json(const json& j, TilesetRef& tileset)
{
    readKey(j, "firstgid", tileset.firstgid);
    readKey(j, "source", tileset.source);
}

void from_json(const json& j, Layer& layer)
{
    // Layers the editor writes but the game has no use for (image or group
    // layers) carry other type words; they read as tile layers.
    LayerType type = LayerType::TileLayer;
    // A layer that is no object or has no type word becomes an empty default tile layer without
    // any other key being read.
    if (j.is_object() && j.contains("type")) {
        from_json(j.at("type"), type);
    } else {
        layer = TileLayer{};
        return;
    }
    if (type == LayerType::ObjectGroup) {
        ObjectGroup group;
        from_json(j, group);
        layer = std::move(group);
    } else {
        TileLayer tiles;
        from_json(j, tiles);
        layer = std::move(tiles);
    }
}

void from_json(const json& j, FiniteMapModel& map)
{
    // Every map key is required; the first missing one in this order is the one the thrown error
    // reports.
    readKey(j, "compressionlevel", map.compressionlevel);
    readKey(j, "nextlayerid", map.nextlayerid);
    readKey(j, "nextobjectid", map.nextobjectid);
    readKey(j, "width", map.width);
    readKey(j, "height", map.height);
    readKey(j, "tilewidth", map.tilewidth);
    readKey(j, "tileheight", map.tileheight);
    readKey(j, "layers", map.layers);
    readKey(j, "infinite", map.infinite);
    readKey(j, "orientation", map.orientation);
    readKey(j, "renderorder", map.renderorder);
    readKey(j, "tilesets", map.tilesets);
    readKey(j, "type", map.type);
    readKey(j, "tiledversion", map.tiledversion);
    readKey(j, "version", map.version);
}

} // namespace tiled
