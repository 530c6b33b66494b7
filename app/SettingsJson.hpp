#pragma once

// JSON form of the settings file. Kept apart from Settings.hpp so that only the
// few files that read or write the file pay for the JSON library.

#include "app/Settings.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

void to_json(nlohmann::json& j, const KeyboardMouseBinding& binding);
void from_json(const nlohmann::json& j, KeyboardMouseBinding& binding);
void to_json(nlohmann::json& j, const GamepadBinding& binding);
void from_json(const nlohmann::json& j, GamepadBinding& binding);

void to_json(nlohmann::json& j, const Settings& settings);

// A value of a settings file that cannot be read: where it is, as its keys
// and list indices ("video.uiScale", "save.times[3]"), and why.
struct UnreadableSetting {
    std::string key;
    std::string reason;
};

// Reads a settings file into settings. A key the file lacks, a whole group
// included, leaves its field as it was: read into default settings, it reads
// as its default. So does a value that cannot be read (of another type, beyond
// what its field can hold, without one of its parts), alone: it is returned,
// and the rest of the file still counts. Each best time and each entry of a
// binding list is a value of its own; a best time that cannot be read is no
// time (0). A binding list replaces the bindings of the actions it lists, and
// only those. Throws the JSON library's type_error when j is not an object.
std::vector<UnreadableSetting> readSettings(const nlohmann::json& j, Settings& settings);

// The binding types are std::variant aliases, which argument-dependent lookup
// cannot connect to the functions above; these route the library to them, so
// that binding maps convert through the library's generic map and tuple rules.
namespace nlohmann {

template <> struct adl_serializer<KeyboardMouseBinding> {
    static void to_json(json& j, const KeyboardMouseBinding& binding) { ::to_json(j, binding); }
    static void from_json(const json& j, KeyboardMouseBinding& binding) { ::from_json(j, binding); }
};

template <> struct adl_serializer<GamepadBinding> {
    static void to_json(json& j, const GamepadBinding& binding) { ::to_json(j, binding); }
    static void from_json(const json& j, GamepadBinding& binding) { ::from_json(j, binding); }
};

} // namespace nlohmann
