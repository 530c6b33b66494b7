#pragma once

#include "game/tiled/FiniteMapModel.hpp"

#include <nlohmann/json_fwd.hpp>

// Typed reads of a Tiled map, in the form nlohmann::json looks up for
// `json.get<T>()`. A missing key or a value of the wrong JSON type throws the
// library's own error; an unknown enumeration word reads as the first value.
namespace tiled {

void from_json(const nlohmann::json& j, FiniteMapModel& map);
void from_json(const nlohmann::json& j, Layer& layer);
void from_json(const nlohmann::json& j, TileLayer& layer);
void from_json(const nlohmann::json& j, ObjectGroup& group);
void from_json(const nlohmann::json& j, MapObject& object);
void from_json(const nlohmann::json& j, TilesetRef& tileset);

void from_json(const nlohmann::json& j, LayerType& value);
void from_json(const nlohmann::json& j, Orientation& value);
void from_json(const nlohmann::json& j, RenderOrder& value);
void from_json(const nlohmann::json& j, DrawOrder& value);
void from_json(const nlohmann::json& j, MapType& value);

} // namespace tiled
