#include "app/SettingsJson.hpp"

#include <string>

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
        binding = static_cast<sf::Keyboard::Key>(j.at("value").get<int>());
    } else if (*type == "mouse") {
        binding = static_cast<sf::Mouse::Button>(j.at("value").get<int>());
    } else if (*type == "none") {
        binding = std::monostate{};
    }
}

void to_json(json& j, const GamepadBinding& binding)
{
    if (const auto* button = std::get_if<unsigned int>(&binding)) {
        j = json{{"type", "btn"}, {"value", *button}};
    } else if (const auto* axis = std::get_if<GamepadAxis>(&binding)) {
        j = json{{"type", "axis"}, {"value", json::array({static_cast<int>(axis->axis), axis->direction})}};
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
        binding = j.at("value").get<unsigned int>();
    } else if (*type == "axis") {
        const json& value = requireArray(j.at("value"));
        binding = GamepadAxis{static_cast<sf::Joystick::Axis>(value.at(0).get<int>()), value.at(1).get<int>()};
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
    auto& audio = settings.audio;
    const json& audioJson = j.at("audio");
    audio.soundVolume = audioJson.at("soundVolume").get<float>();
    audio.musicVolume = audioJson.at("musicVolume").get<float>();

    auto& video = settings.video;
    const json& videoJson = j.at("video");
    const json& resolution = videoJson.at("resolution");
    video.resolution.x = resolution.at("x").get<unsigned int>();
    video.resolution.y = resolution.at("y").get<unsigned int>();
    video.fullscreen = videoJson.at("fullscreen").get<bool>();
    video.uiScale = videoJson.at("uiScale").get<float>();
    video.showFps = videoJson.at("showFps").get<bool>();

    auto& input = settings.input;
    const json& inputJson = j.at("input");
    input.cursorSpeed = inputJson.at("cursorSpeed").get<float>();
    input.gamepadDeadzone = inputJson.at("gamepadDeadzone").get<float>();
    input.sameColorAttracts = inputJson.at("sameColorAttracts").get<bool>();
    input.touchControlsSize = inputJson.at("touchControlsSize").get<float>();

    // The library's map reading clears the map and keeps the first entry of
    // an action that occurs twice.
    const json& bindingsJson = j.at("bindings");
    bindingsJson.at("ingameBindings").get_to(settings.bindings.ingameBindings);
    bindingsJson.at("menuBindings").get_to(settings.bindings.menuBindings);

    j.at("save").at("times").get_to(settings.save.times);

    auto& features = settings.features;
    const json& featuresJson = j.at("features");
    features.showInputSettings = featuresJson.at("showInputSettings").get<bool>();
    features.showHints = featuresJson.at("showHints").get<bool>();
}
