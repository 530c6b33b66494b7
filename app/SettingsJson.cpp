#include "app/SettingsJson.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Numbers are stored as doubles so that the file shows them as floating point.
double wide(float value)
{
    return static_cast<double>(value);
}

const json& requireArray(const json& j)
{
    if (!j.is_array()) {
        throw json::type_error::create(302, std::string("type must be array, but is ") + j.type_name(), &j);
    }
    return j;
}

// A key of the settings object or of one of its groups, or nothing when the
// object lacks it. A file written before a setting existed lacks that key:
// it then keeps the value it had (the default, for a load), and the rest of
// the file still counts. A group that is there must be an object.
const json* optionalKey(const json& object, const char* key)
{
    if (!object.is_object()) {
        throw json::type_error::create(302, std::string("type must be object, but is ") + object.type_name(), &object);
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

template <typename T, typename Read> void readSetting(const json& group, const char* key, T& field, Read read)
{
    if (const json* value = optionalKey(group, key)) {
        field = read(*value);
    }
}

bool boolean(const json& j)
{
    return j.get<bool>();
}

// A number of the file as T. Numbers are taken as they are (true and false
// count as 1 and 0), except those that T cannot hold at all: converting them
// would be undefined, so they make the file unusable.
template <typename T> T number(const json& j)
{
    if (j.is_number_float()) {
        const double value = j.get<double>();
        constexpr auto lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        constexpr auto highest = static_cast<double>(std::numeric_limits<T>::max());
        if (!(value >= lowest && value <= highest)) {
            throw json::out_of_range::create(406, "number out of range: " + j.dump(), &j);
        }
    }
    return j.get<T>();
}

// One side of the window size. Negative sides read as 0 and sides beyond the
// type as its largest value: no window has either, and loading the settings
// replaces such a size instead of letting the number wrap into one that looks
// usable.
unsigned int windowSide(const json& j)
{
    constexpr auto highest = std::numeric_limits<unsigned int>::max();
    if (j.is_number_unsigned()) {
        return static_cast<unsigned int>(std::min<std::uint64_t>(j.get<std::uint64_t>(), highest));
    }
    if (j.is_number_integer()) {
        return j.get<std::int64_t>() < 0 ? 0u : number<unsigned int>(j);
    }
    if (j.is_number_float()) {
        const double value = j.get<double>();
        if (!(value >= 0.0)) {
            return 0u;
        }
        return value >= static_cast<double>(highest) ? highest : static_cast<unsigned int>(value);
    }
    return number<unsigned int>(j);
}

// An array of [action, [keyboard/mouse, gamepad]] pairs. As with the JSON
// library's own map reading, the map holds only the file's entries and the
// first entry of an action that occurs twice wins.
BindingMap bindingMap(const json& j)
{
    requireArray(j);
    BindingMap map;
    for (const json& element : j) {
        requireArray(element);
        const int action = number<int>(element.at(0));
        const json& inputs = requireArray(element.at(1));
        KeyboardMouseBinding keyboardMouse;
        GamepadBinding gamepad;
        from_json(inputs.at(0), keyboardMouse);
        from_json(inputs.at(1), gamepad);
        map.emplace(action, std::tuple{keyboardMouse, gamepad});
    }
    return map;
}

// The "type" of a binding object, or nothing when the element is not an object
// or has none (the binding then keeps its default).
const std::string* bindingType(const json& j, std::string& storage)
{
    if (!j.is_object() || !j.contains("type")) {
        return nullptr;
    }
    const json& type = j.at("type");
    if (!type.is_string()) {
        throw json::type_error::create(302, std::string("type must be string, but is ") + type.type_name(), &type);
    }
    storage = type.get<std::string>();
    return &storage;
}

// SFML's key and button enums cannot hold every number: a code outside the
// library's table becomes its "no key" / "no button" value, which reads as not
// pressed just as the unknown code would.
sf::Keyboard::Key keyFromCode(int code)
{
    return (code >= sf::Keyboard::Unknown && code < sf::Keyboard::KeyCount) ? static_cast<sf::Keyboard::Key>(code)
                                                                            : sf::Keyboard::Unknown;
}

sf::Mouse::Button mouseButtonFromCode(int code)
{
    return (code >= 0 && code < sf::Mouse::ButtonCount) ? static_cast<sf::Mouse::Button>(code) : sf::Mouse::ButtonCount;
}

} // namespace

void to_json(json& j, const KeyboardMouseBinding& binding)
{
    if (const auto* key = std::get_if<sf::Keyboard::Key>(&binding)) {
        j = json{{"type", "key"}, {"value", static_cast<int>(*key)}};
    } else if (const auto* button = std::get_if<sf::Mouse::Button>(&binding)) {
        j = json{{"type", "mouse"}, {"value", static_cast<int>(*button)}};
    } else {
        j = json{{"type", "none"}};
    }
}

void from_json(const json& j, KeyboardMouseBinding& binding)
{
    binding = sf::Keyboard::Key{};
    std::string storage;
    const std::string* type = bindingType(j, storage);
    if (type == nullptr) {
        return;
    }
    if (*type == "key") {
        binding = keyFromCode(number<int>(j.at("value")));
    } else if (*type == "mouse") {
        binding = mouseButtonFromCode(number<int>(j.at("value")));
    } else if (*type == "none") {
        binding = std::monostate{};
    }
}

void to_json(json& j, const GamepadBinding& binding)
{
    if (const auto* button = std::get_if<unsigned int>(&binding)) {
        j = json{{"type", "btn"}, {"value", *button}};
    } else if (const auto* axis = std::get_if<GamepadAxis>(&binding)) {
        j = json{{"type", "axis"}, {"value", json::array({axis->axis, axis->direction})}};
    } else {
        j = json{{"type", "none"}};
    }
}

void from_json(const json& j, GamepadBinding& binding)
{
    binding = 0u;
    std::string storage;
    const std::string* type = bindingType(j, storage);
    if (type == nullptr) {
        return;
    }
    if (*type == "btn") {
        binding = number<unsigned int>(j.at("value"));
    } else if (*type == "axis") {
        const json& value = requireArray(j.at("value"));
        binding = GamepadAxis{number<int>(value.at(0)), number<int>(value.at(1))};
    } else if (*type == "none") {
        binding = std::monostate{};
    }
}

void to_json(json& j, const Settings& settings)
{
    const auto& audio = settings.audio;
    const auto& video = settings.video;
    const auto& input = settings.input;
    const auto& bindings = settings.bindings;
    const auto& features = settings.features;

    json times = json::array();
    for (const float time : settings.save.times) {
        times.push_back(wide(time));
    }

    j = json{
        {"audio", {{"soundVolume", wide(audio.soundVolume)}, {"musicVolume", wide(audio.musicVolume)}}},
        {"video",
         {{"resolution", {{"x", video.resolution.x}, {"y", video.resolution.y}}},
          {"fullscreen", video.fullscreen},
          {"uiScale", wide(video.uiScale)},
          {"showFps", video.showFps}}},
        {"input",
         {{"cursorSpeed", wide(input.cursorSpeed)},
          {"gamepadDeadzone", wide(input.gamepadDeadzone)},
          {"sameColorAttracts", input.sameColorAttracts},
          {"touchControlsSize", wide(input.touchControlsSize)}}},
        {"bindings", {{"ingameBindings", bindings.ingameBindings}, {"menuBindings", bindings.menuBindings}}},
        {"save", {{"times", std::move(times)}}},
        {"features", {{"showInputSettings", features.showInputSettings}, {"showHints", features.showHints}}},
    };
}

void from_json(const json& j, Settings& settings)
{
    if (const json* audio = optionalKey(j, "audio")) {
        readSetting(*audio, "soundVolume", settings.audio.soundVolume, number<float>);
        readSetting(*audio, "musicVolume", settings.audio.musicVolume, number<float>);
    }

    if (const json* video = optionalKey(j, "video")) {
        // The size is one value: a resolution without one of its sides is no size.
        readSetting(*video, "resolution", settings.video.resolution,
                    [](const json& size) { return sf::Vector2u(windowSide(size.at("x")), windowSide(size.at("y"))); });
        readSetting(*video, "fullscreen", settings.video.fullscreen, boolean);
        readSetting(*video, "uiScale", settings.video.uiScale, number<float>);
        readSetting(*video, "showFps", settings.video.showFps, boolean);
    }

    if (const json* input = optionalKey(j, "input")) {
        readSetting(*input, "cursorSpeed", settings.input.cursorSpeed, number<float>);
        readSetting(*input, "gamepadDeadzone", settings.input.gamepadDeadzone, number<float>);
        readSetting(*input, "sameColorAttracts", settings.input.sameColorAttracts, boolean);
        readSetting(*input, "touchControlsSize", settings.input.touchControlsSize, number<float>);
    }

    if (const json* bindings = optionalKey(j, "bindings")) {
        readSetting(*bindings, "ingameBindings", settings.bindings.ingameBindings, bindingMap);
        readSetting(*bindings, "menuBindings", settings.bindings.menuBindings, bindingMap);
    }

    if (const json* save = optionalKey(j, "save")) {
        readSetting(*save, "times", settings.save.times, [](const json& times) {
            std::vector<float> read;
            for (const json& time : requireArray(times)) {
                read.push_back(number<float>(time));
            }
            return read;
        });
    }

    if (const json* features = optionalKey(j, "features")) {
        readSetting(*features, "showInputSettings", settings.features.showInputSettings, boolean);
        readSetting(*features, "showHints", settings.features.showHints, boolean);
    }
}
