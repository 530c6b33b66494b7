#pragma once

// JSON form of the settings file. Kept apart from Settings.hpp so that only the
// few files that read or write the file pay for the JSON library.

#include "app/Settings.hpp"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& j, const KeyboardMouseBinding& binding);
void from_json(const nlohmann::json& j, KeyboardMouseBinding& binding);
void to_json(nlohmann::json& j, const GamepadBinding& binding);
void from_json(const nlohmann::json& j, GamepadBinding& binding);

// A key the file lacks, a whole group included, leaves its field as it was:
// read into default settings, it reads as its default. Throws the JSON
// library's exceptions for a value of the wrong type, and for a value that
// lacks one of its own parts (a side of the resolution, a half of a binding).
void to_json(nlohmann::json& j, const Settings& settings);
void from_json(const nlohmann::json& j, Settings& settings);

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
