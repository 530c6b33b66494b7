#include "app/SettingsJson.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

bool boolean(const json& j)
{
    return j.get<bool>();
}

// A number of the file as T. Numbers are taken as they are (true and false
// count as 1 and 0), except those that T cannot hold at all: converting them
// would be undefined, so they cannot be read.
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

// The JSON library's message without its "[json.exception.type_error.302] ".
std::string reasonOf(const json::exception& e)
{
    const std::string_view what = e.what();
    const std::size_t end = what.find("] ");
    return std::string(what.starts_with("[json.exception.") && end != std::string_view::npos ? what.substr(end + 2)
                                                                                             : what);
}

// The value as read, or nothing when it cannot be read: it is then listed
// under its path, with the reason.
template <typename Read>
auto readOrList(const json& value, const std::string& path, Read read, std::vector<UnreadableSetting>& unreadable)
    -> std::optional<std::invoke_result_t<Read&, const json&>>
{
    try {
        return read(value);
    } catch (const json::exception& e) {
        unreadable.push_back({path, reasonOf(e)});
        return std::nullopt;
    }
}

// One group of the settings object ("audio", "video", ...). A group or key
// the file lacks (a file written before a setting existed lacks its key)
// leaves its fields as they were. So does a value that cannot be read, alone:
// it is listed, and the rest of the file still counts. A group that is not an
// object counts as a value that cannot be read.
class SettingsGroup {
public:
    SettingsGroup(const json& settings, const char* name, std::vector<UnreadableSetting>& unreadable)
        : name_(name), unreadable_(unreadable)
    {
        const auto found = settings.find(name);
        if (found == settings.end()) {
            return;
        }
        if (found->is_object()) {
            object_ = &*found;
        } else {
            unreadable_.push_back({name_, std::string("type must be object, but is ") + found->type_name()});
        }
    }

    std::string path(const char* key) const { return name_ + "." + key; }
    std::string path(const char* key, std::size_t index) const { return path(key) + "[" + std::to_string(index) + "]"; }
    std::vector<UnreadableSetting>& unreadable() const { return unreadable_; }

    // A value read whole: a part that cannot be read leaves all of it as it was.
    template <typename T, typename Read> void read(const char* key, T& field, Read reader) const
    {
        if (const json* value = find(key)) {
            if (auto result = readOrList(*value, path(key), reader, unreadable_)) {
                field = std::move(*result);
            }
        }
    }

    // A list whose elements are values of their own, or nothing when the
    // group lacks it or it is no list (then listed).
    const json* list(const char* key) const
    {
        const json* value = find(key);
        if (value != nullptr && !value->is_array()) {
            unreadable_.push_back({path(key), std::string("type must be array, but is ") + value->type_name()});
            return nullptr;
        }
        return value;
    }

private:
    const json* find(const char* key) const
    {
        if (object_ == nullptr) {
            return nullptr;
        }
        const auto found = object_->find(key);
        return found == object_->end() ? nullptr : &*found;
    }

    std::string name_;
    const json* object_ = nullptr;
    std::vector<UnreadableSetting>& unreadable_;
};

// One [action, [keyboard/mouse, gamepad]] entry of a binding list.
std::pair<int, std::tuple<KeyboardMouseBinding, GamepadBinding>> bindingEntry(const json& j)
{
    requireArray(j);
    const int action = number<int>(j.at(0));
    const json& inputs = requireArray(j.at(1));
    KeyboardMouseBinding keyboardMouse;
    GamepadBinding gamepad;
    from_json(inputs.at(0), keyboardMouse);
    from_json(inputs.at(1), gamepad);
    return {action, std::tuple{keyboardMouse, gamepad}};
}

// The file's entries replace the bindings of their actions; every other
// action keeps the binding it had (its default, for a load), so that an
// action added to the game after the file was written is bound. An action
// the file binds to "none" on both sides stays unbound. The first entry of an
// action that occurs twice wins; an entry that cannot be read counts as no
// entry.
void readBindings(const SettingsGroup& group, const char* key, BindingMap& map)
{
    const json* list = group.list(key);
    if (list == nullptr) {
        return;
    }
    std::set<int> bound;
    for (std::size_t index = 0; index < list->size(); ++index) {
        const auto entry = readOrList((*list)[index], group.path(key, index), bindingEntry, group.unreadable());
        if (entry && bound.insert(entry->first).second) {
            map[entry->first] = entry->second;
        }
    }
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

std::vector<UnreadableSetting> readSettings(const json& j, Settings& settings)
{
    if (!j.is_object()) {
        throw json::type_error::create(302, std::string("type must be object, but is ") + j.type_name(), &j);
    }
    std::vector<UnreadableSetting> unreadable;

    const SettingsGroup audio(j, "audio", unreadable);
    audio.read("soundVolume", settings.audio.soundVolume, number<float>);
    audio.read("musicVolume", settings.audio.musicVolume, number<float>);

    const SettingsGroup video(j, "video", unreadable);
    // The size is one value: a resolution without one of its sides is no size.
    video.read("resolution", settings.video.resolution,
               [](const json& size) { return sf::Vector2u(windowSide(size.at("x")), windowSide(size.at("y"))); });
    video.read("fullscreen", settings.video.fullscreen, boolean);
    video.read("uiScale", settings.video.uiScale, number<float>);
    video.read("showFps", settings.video.showFps, boolean);

    const SettingsGroup input(j, "input", unreadable);
    input.read("cursorSpeed", settings.input.cursorSpeed, number<float>);
    input.read("gamepadDeadzone", settings.input.gamepadDeadzone, number<float>);
    input.read("sameColorAttracts", settings.input.sameColorAttracts, boolean);
    input.read("touchControlsSize", settings.input.touchControlsSize, number<float>);

    const SettingsGroup bindings(j, "bindings", unreadable);
    readBindings(bindings, "ingameBindings", settings.bindings.ingameBindings);
    readBindings(bindings, "menuBindings", settings.bindings.menuBindings);

    // Each best time is a value of its own: one that cannot be read is no
    // time, and the others keep their levels.
    const SettingsGroup save(j, "save", unreadable);
    if (const json* times = save.list("times")) {
        settings.save.times.assign(times->size(), 0.f);
        for (std::size_t level = 0; level < times->size(); ++level) {
            if (const auto time = readOrList((*times)[level], save.path("times", level), number<float>, unreadable)) {
                settings.save.times[level] = *time;
            }
        }
    }

    const SettingsGroup features(j, "features", unreadable);
    features.read("showInputSettings", settings.features.showInputSettings, boolean);
    features.read("showHints", settings.features.showHints, boolean);

    return unreadable;
}
