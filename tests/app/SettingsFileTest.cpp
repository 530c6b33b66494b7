#include "app/SettingsFile.hpp"
#include "app/AppDataFolder.hpp"
#include "app/InputAction.hpp"
#include "app/SettingsJson.hpp"

#include "app/AppTestSupport.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::CapturedSfErr;
using testing_support::readBytes;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// A complete settings file with values that differ from the defaults.
const char* const customFile = R"({
    "audio": {"musicVolume": 20, "soundVolume": 75.5},
    "bindings": {
        "ingameBindings": [
            [8, [{"type": "mouse", "value": 1}, {"type": "none"}]],
            [9, [{"type": "key", "value": 3}, {"type": "axis", "value": [1, 1]}]],
            [10, [{"type": "none"}, {"type": "none"}]]
        ],
        "menuBindings": [[0, [{"type": "none"}, {"type": "btn", "value": 7}]]]
    },
    "features": {"showHints": false, "showInputSettings": true},
    "input": {"cursorSpeed": 250, "gamepadDeadzone": 15, "sameColorAttracts": true, "touchControlsSize": 1.5},
    "save": {"times": [12.5, 0]},
    "video": {"fullscreen": false, "resolution": {"x": 1280, "y": 720}, "showFps": true, "uiScale": 1.1}
})";

// The binding maps of customFile: its entries over the defaults.
BindingMap customIngameBindings()
{
    BindingMap map = defaultIngameBindings();
    map[InputAction::MagnetizeRed] = {sf::Mouse::Right, std::monostate{}};
    map[InputAction::MagnetizeBlue] = {sf::Keyboard::D, GamepadAxis{sf::Joystick::Y, 1}};
    map[InputAction::Start] = {std::monostate{}, std::monostate{}};
    return map;
}

BindingMap customMenuBindings()
{
    BindingMap map = defaultMenuBindings();
    map[InputAction::Back] = {std::monostate{}, 7u};
    return map;
}

// Without a display the default window size is 0 x 0, which loading replaces
// with a line of its own.
bool noDesktop()
{
    return Settings{}.video.resolution == sf::Vector2u(0, 0);
}

class SettingsFileTest : public ::testing::Test {
protected:
    TempDir home;
    ScopedEnv xdg{"XDG_CONFIG_HOME", home.path().c_str()};
    fs::path file = home / "Tarnwick" / "settings.json";
    fs::path broken = home / "Tarnwick" / "settings.json.broken";
    fs::path secondCopy = home / "Tarnwick" / "settings.json.broken.1";

    void writeSettingsFile(const std::string& text) const { home.write("Tarnwick/settings.json", text); }

    static void expectDefaults(const Settings& s)
    {
        const Settings defaults;
        EXPECT_EQ(s.audio.soundVolume, 50.f);
        EXPECT_TRUE(s.video.fullscreen);
        EXPECT_EQ(s.video.resolution, defaults.video.resolution);
        EXPECT_EQ(s.input.cursorSpeed, 500.f);
        EXPECT_TRUE(s.save.times.empty());
        EXPECT_TRUE(s.features.showHints);
        EXPECT_EQ(s.bindings.ingameBindings, defaultIngameBindings());
        EXPECT_EQ(s.bindings.menuBindings, defaultMenuBindings());
    }
};

TEST_F(SettingsFileTest, ReadsEveryValueOfACompleteFile)
{
    writeSettingsFile(customFile);
    CapturedSfErr err;
    const Settings s = loadSettings(settingsFilePath);

    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(s.audio.soundVolume, 75.5f);
    EXPECT_EQ(s.audio.musicVolume, 20.f);
    EXPECT_EQ(s.video.resolution, sf::Vector2u(1280, 720));
    EXPECT_FALSE(s.video.fullscreen);
    EXPECT_EQ(s.video.uiScale, 1.1f);
    EXPECT_TRUE(s.video.showFps);
    EXPECT_FALSE(s.video.renderColliders);
    EXPECT_EQ(s.input.cursorSpeed, 250.f);
    EXPECT_EQ(s.input.gamepadDeadzone, 15.f);
    EXPECT_TRUE(s.input.sameColorAttracts);
    EXPECT_EQ(s.input.touchControlsSize, 1.5f);
    EXPECT_EQ(s.save.times, (std::vector<float>{12.5f, 0.f}));
    EXPECT_TRUE(s.features.showInputSettings);
    EXPECT_FALSE(s.features.showHints);

    EXPECT_EQ(s.bindings.ingameBindings, customIngameBindings());
    EXPECT_EQ(s.bindings.menuBindings, customMenuBindings());
}

TEST_F(SettingsFileTest, SavedTextIsStableAndReadsBackTheSame)
{
    writeSettingsFile(customFile);
    Settings s = loadSettings(settingsFilePath);
    s.video.renderColliders = true; // a debug switch, never saved

    saveSettings(s);
    const std::string first = readBytes(file);
    const Settings reread = loadSettings(settingsFilePath);
    EXPECT_FALSE(reread.video.renderColliders);
    EXPECT_EQ(reread.video.uiScale, 1.1f);
    EXPECT_EQ(reread.save.times, s.save.times);
    saveSettings(reread);
    EXPECT_EQ(readBytes(file), first);

    // Floats are written as doubles, the groups and keys sorted, four spaces
    // of indent and no line break at the end.
    EXPECT_TRUE(
        first.starts_with("{\n    \"audio\": {\n        \"musicVolume\": 20.0,\n        \"soundVolume\": 75.5\n"))
        << first;
    EXPECT_NE(first.find("\"uiScale\": 1.100000023841858"), std::string::npos);
    EXPECT_NE(first.find("\"times\": [\n            12.5,\n            0.0\n        ]"), std::string::npos);
    EXPECT_EQ(first.find("renderColliders"), std::string::npos);
    EXPECT_EQ(first.back(), '}');
    std::vector<std::size_t> groups;
    for (const char* key : {"\"audio\"", "\"bindings\"", "\"features\"", "\"input\"", "\"save\"", "\"video\""}) {
        groups.push_back(first.find(key));
    }
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
}

TEST_F(SettingsFileTest, DefaultsHaveTheDocumentedJsonForm)
{
    Settings s;
    s.video.resolution = {1920, 1080};
    const json expected = json::parse(R"({
        "audio": {"musicVolume": 50.0, "soundVolume": 50.0},
        "bindings": {
            "ingameBindings": [
                [8, [{"type": "key", "value": 0}, {"type": "axis", "value": [0, 0]}]],
                [9, [{"type": "key", "value": 3}, {"type": "axis", "value": [0, 1]}]],
                [10, [{"type": "key", "value": 57}, {"type": "btn", "value": 0}]]
            ],
            "menuBindings": [
                [0, [{"type": "key", "value": 36}, {"type": "btn", "value": 6}]],
                [1, [{"type": "none"}, {"type": "btn", "value": 0}]],
                [2, [{"type": "none"}, {"type": "axis", "value": [1, 0]}]],
                [3, [{"type": "none"}, {"type": "axis", "value": [1, 1]}]],
                [4, [{"type": "none"}, {"type": "axis", "value": [0, 0]}]],
                [5, [{"type": "none"}, {"type": "axis", "value": [0, 1]}]],
                [6, [{"type": "none"}, {"type": "btn", "value": 4}]],
                [7, [{"type": "none"}, {"type": "btn", "value": 5}]]
            ]
        },
        "features": {"showHints": true, "showInputSettings": false},
        "input": {"cursorSpeed": 500.0, "gamepadDeadzone": 10.0, "sameColorAttracts": false, "touchControlsSize": 1.0},
        "save": {"times": []},
        "video": {"fullscreen": true, "resolution": {"x": 1920, "y": 1080}, "showFps": false, "uiScale": 1.0}
    })");
    EXPECT_EQ(json::parse(settingsToText(s)), expected);
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndOneLine)
{
    CapturedSfErr err;
    expectDefaults(loadSettings(settingsFilePath));
    EXPECT_NE(err.text().find(file.string()), std::string::npos);
    EXPECT_EQ(err.lines(), 1);
    EXPECT_FALSE(fs::exists(broken));
}

TEST_F(SettingsFileTest, UnusableFileGivesAllDefaultsAndIsKept)
{
    const std::string valid = customFile;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "this is not json"},
        {"empty", ""},
        {"comment", "// settings\n" + valid},
        {"settings not an object", "[" + valid + "]"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        fs::remove(broken);
        writeSettingsFile(text);
        CapturedSfErr err;
        expectDefaults(loadSettings(settingsFilePath));
        EXPECT_EQ(err.lines(), 1) << err.text();
        EXPECT_NE(err.text().find(broken.string()), std::string::npos) << err.text();
        EXPECT_EQ(readBytes(broken), text);
        EXPECT_EQ(readBytes(file), text); // still there until the next save
    }
}

TEST_F(SettingsFileTest, AValueThatCannotBeReadCostsOnlyThatValue)
{
    // One value the game cannot read, in each group and in each kind of list:
    // it reads as its default, alone, with one line that names it, and the
    // file as it was is kept once for the player to look at.
    writeSettingsFile(customFile);
    const json complete = json(loadSettings(settingsFilePath));
    const json defaults = json(Settings{});
    const char* const menuBack = R"([0, [{"type": "none"}, {"type": "btn", "value": 7}]])";
    struct Case {
        std::string from;
        std::string to;
        std::string key;          // as the line names it
        json::json_pointer value; // in the saved form
        json reads = nullptr;     // what it reads as; null for its default
    };
    const std::vector<Case> cases{
        {R"("musicVolume": 20)", R"("musicVolume": "loud")", "audio.musicVolume", "/audio/musicVolume"_json_pointer},
        {R"("uiScale": 1.1)", R"("uiScale": "big")", "video.uiScale", "/video/uiScale"_json_pointer},
        {R"("fullscreen": false)", R"("fullscreen": 0)", "video.fullscreen", "/video/fullscreen"_json_pointer},
        {R"("showFps": true)", R"("showFps": null)", "video.showFps", "/video/showFps"_json_pointer},
        {R"(, "y": 720)", "", "video.resolution", "/video/resolution"_json_pointer},
        {R"("touchControlsSize": 1.5)", R"("touchControlsSize": 1e300)", "input.touchControlsSize",
         "/input/touchControlsSize"_json_pointer},
        {R"("sameColorAttracts": true)", R"("sameColorAttracts": "yes")", "input.sameColorAttracts",
         "/input/sameColorAttracts"_json_pointer},
        {R"("features": {"showHints": false, "showInputSettings": true})", R"("features": ["showHints"])", "features",
         "/features"_json_pointer},
        // A best time is a value of its own: the others keep their levels.
        {"[12.5, 0]", R"([12.5, "0:31", 31.25])", "save.times[1]", "/save/times"_json_pointer, {12.5, 0.0, 31.25}},
        {"[12.5, 0]", R"([12.5, null])", "save.times[1]", "/save/times"_json_pointer, {12.5, 0.0}},
        {"[12.5, 0]", "12.5", "save.times", "/save/times"_json_pointer},
        // So is a binding entry: its action keeps its default binding.
        {menuBack, "5", "bindings.menuBindings[0]", "/bindings/menuBindings/0"_json_pointer},
        {menuBack, "[0]", "bindings.menuBindings[0]", "/bindings/menuBindings/0"_json_pointer},
        {menuBack, R"([0, [{"type": 1}, {"type": "btn", "value": 7}]])", "bindings.menuBindings[0]",
         "/bindings/menuBindings/0"_json_pointer},
        {menuBack, R"([0, [{"type": "none"}, {"type": "btn"}]])", "bindings.menuBindings[0]",
         "/bindings/menuBindings/0"_json_pointer},
        {menuBack, R"([0, [{"type": "none"}, {"type": "btn", "value": -1e20}]])", "bindings.menuBindings[0]",
         "/bindings/menuBindings/0"_json_pointer},
        {R"("value": [1, 1])", R"("value": 1)", "bindings.ingameBindings[1]",
         "/bindings/ingameBindings/1"_json_pointer},
        {R"([8, [{"type": "mouse")", R"(["8", [{"type": "mouse")", "bindings.ingameBindings[0]",
         "/bindings/ingameBindings/0"_json_pointer},
        {std::string("[") + menuBack + "]", "{}", "bindings.menuBindings", "/bindings/menuBindings"_json_pointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + ": " + c.to);
        std::string text = customFile;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        fs::remove(broken);
        writeSettingsFile(text);
        CapturedSfErr err;
        const Settings s = loadSettings(settingsFilePath);

        json expected = complete;
        expected[c.value] = c.reads.is_null() ? defaults[c.value] : c.reads;
        EXPECT_EQ(json(s), expected);
        const bool sizeLine = noDesktop() && c.key == "video.resolution";
        EXPECT_EQ(err.lines(), sizeLine ? 2 : 1) << err.text();
        EXPECT_NE(err.text().find("The settings value " + c.key + " cannot be read ("), std::string::npos)
            << err.text();
        EXPECT_NE(err.text().find("(the file was kept as '" + broken.string() + "')"), std::string::npos) << err.text();
        EXPECT_EQ(readBytes(broken), text);
        EXPECT_FALSE(fs::exists(secondCopy));
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsKeptAndToldOncePerStart)
{
    // Two copies of the game start on one folder whose file they cannot
    // (wholly) read; the first saves twice, then the second. One copy of the
    // file is kept, one line comes per start, and the times the file holds
    // stay where they can be read.
    std::string valueProblem = customFile;
    valueProblem.replace(valueProblem.find(R"("uiScale": 1.1)"), 14, R"("uiScale": "big")");
    valueProblem.replace(valueProblem.find("[12.5, 0]"), 9, "[12.5, 0, 31.25]");
    struct Case {
        std::string text;
        std::string line;
        std::vector<float> times; // saved at the end
    };
    const std::vector<Case> cases{
        {"this is not json", "parse error", {10.f, 0.f, 0.f, 7.f}},
        {valueProblem,
         "The settings value video.uiScale cannot be read (type must be number, but is string)",
         {10.f, 0.f, 31.25f, 7.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(home / "Tarnwick");
        writeSettingsFile(c.text);
        CapturedSfErr err;
        Settings first = loadSettings(settingsFilePath);
        Settings second = loadSettings(settingsFilePath);
        first.save.times = {10.f};
        saveSettings(first);
        saveSettings(first);
        second.save.times = {0.f, 0.f, 0.f, 7.f};
        saveSettings(second);

        ASSERT_EQ(err.lines(), 2) << err.text();
        const std::string lines = err.text();
        const std::string firstStart = lines.substr(0, lines.find('\n'));
        const std::string secondStart = lines.substr(lines.find('\n') + 1);
        EXPECT_NE(firstStart.find(c.line), std::string::npos) << lines;
        EXPECT_NE(firstStart.find("(the file was kept as '" + broken.string() + "')"), std::string::npos) << lines;
        EXPECT_NE(secondStart.find(c.line), std::string::npos) << lines;
        EXPECT_NE(secondStart.find("(the file is kept as '" + broken.string() + "')"), std::string::npos) << lines;
        EXPECT_EQ(readBytes(broken), c.text);
        EXPECT_FALSE(fs::exists(secondCopy));
        EXPECT_EQ(loadSettings(settingsFilePath).save.times, c.times);
    }
}

TEST_F(SettingsFileTest, AMissingKeyReadsAsItsDefaultAndTheRestIsKept)
{
    // A file written before a setting existed lacks its key. Every key and
    // every group of a complete file is taken out in turn, the best times
    // included: the file stays usable, and loading, saving and the merge of
    // another copy's save keep all that the file holds.
    writeSettingsFile(customFile);
    const json complete = json(loadSettings(settingsFilePath));
    const json defaults = json(Settings{});
    const json full = json::parse(customFile);
    std::vector<std::pair<std::string, std::string>> removals;
    for (const auto& [group, keys] : defaults.items()) {
        removals.emplace_back(group, "");
        for (const auto& [key, value] : keys.items()) {
            ASSERT_TRUE(full.contains(group) && full[group].contains(key)) << "the complete file lacks " << key;
            removals.emplace_back(group, key);
        }
    }
    for (const auto& [group, key] : removals) {
        SCOPED_TRACE(group + (key.empty() ? "" : "." + key));
        json stripped = full;
        json expected = complete;
        if (key.empty()) {
            stripped.erase(group);
            expected[group] = defaults[group];
        } else {
            stripped[group].erase(key);
            expected[group][key] = defaults[group][key];
        }
        const bool sizeLine = noDesktop() && group == "video" && (key.empty() || key == "resolution");

        writeSettingsFile(stripped.dump());
        CapturedSfErr err;
        const Settings s = loadSettings(settingsFilePath);
        EXPECT_EQ(json(s), expected);
        saveSettings(s);
        EXPECT_EQ(json::parse(readBytes(file)), expected) << "the save writes every key";

        // Another copy saves its own time for level 2 over the file as it was.
        writeSettingsFile(stripped.dump());
        Settings other = s;
        other.save.times = {0.f, 0.f, 7.f};
        saveSettings(other);
        std::vector<float> merged = s.save.times;
        merged.resize(3, 0.f);
        merged[2] = 7.f;
        EXPECT_EQ(loadSettings(settingsFilePath).save.times, merged);

        EXPECT_EQ(err.lines(), sizeLine ? 2 : 0) << err.text();
        EXPECT_FALSE(fs::exists(broken));
    }
}

TEST_F(SettingsFileTest, BindingListsReplaceOnlyTheActionsTheyList)
{
    auto readIngame = [&](const std::string& bindings) {
        std::string text = customFile;
        const std::string from = R"("ingameBindings": [)";
        const auto start = text.find(from);
        const auto end = text.find(R"("menuBindings")");
        text.replace(start, end - start, R"("ingameBindings": )" + bindings + ",\n        ");
        writeSettingsFile(text);
        CapturedSfErr err;
        Settings s = loadSettings(settingsFilePath);
        EXPECT_EQ(err.text(), "");
        return s.bindings.ingameBindings;
    };
    auto overDefaults = [](const BindingMap& entries) {
        BindingMap map = defaultIngameBindings();
        for (const auto& [action, inputs] : entries) {
            map[action] = inputs;
        }
        return map;
    };
    // An action the file does not list (an action newer than the file) keeps
    // its default binding; one bound to "none" on both sides stays unbound.
    EXPECT_EQ(readIngame("[]"), defaultIngameBindings());
    EXPECT_EQ(readIngame(R"([[8, [{"type": "key", "value": 1}, {"type": "none"}]]])"),
              overDefaults({{InputAction::MagnetizeRed, {sf::Keyboard::B, std::monostate{}}}}));
    EXPECT_EQ(readIngame(R"([[10, [{"type": "none"}, {"type": "none"}]]])"),
              overDefaults({{InputAction::Start, {std::monostate{}, std::monostate{}}}}));
    // Unknown kinds and elements without a type fall back to key A / button 0.
    EXPECT_EQ(readIngame(R"([[9, [{"type": "joystick"}, {"type": "stick", "value": 3}]]])"),
              overDefaults({{InputAction::MagnetizeBlue, {sf::Keyboard::A, 0u}}}));
    EXPECT_EQ(readIngame(R"([[9, [5, {"value": 3}]]])"),
              overDefaults({{InputAction::MagnetizeBlue, {sf::Keyboard::A, 0u}}}));
    // The first entry of an action wins.
    EXPECT_EQ(readIngame(R"([[9, [{"type": "key", "value": 1}, {"type": "none"}]],
                             [9, [{"type": "key", "value": 2}, {"type": "btn", "value": 3}]]])"),
              overDefaults({{InputAction::MagnetizeBlue, {sf::Keyboard::B, std::monostate{}}}}));
    // Codes outside the input library's tables are kept as codes that are
    // never pressed.
    EXPECT_EQ(readIngame(R"([[8, [{"type": "key", "value": 1000}, {"type": "axis", "value": [9, 1]}]],
                             [9, [{"type": "mouse", "value": -3}, {"type": "btn", "value": 77}]]])"),
              overDefaults({{InputAction::MagnetizeRed, {sf::Keyboard::Unknown, GamepadAxis{9, 1}}},
                            {InputAction::MagnetizeBlue, {sf::Mouse::ButtonCount, 77u}}}));

    // The save writes the default binding of the action the file lacked, and
    // "none" for the action the file unbinds.
    readIngame(R"([[10, [{"type": "none"}, {"type": "none"}]]])");
    saveSettings(loadSettings(settingsFilePath));
    const json saved = json::parse(readBytes(file))["bindings"]["ingameBindings"];
    EXPECT_EQ(saved, json::parse(R"([
        [8, [{"type": "key", "value": 0}, {"type": "axis", "value": [0, 0]}]],
        [9, [{"type": "key", "value": 3}, {"type": "axis", "value": [0, 1]}]],
        [10, [{"type": "none"}, {"type": "none"}]]
    ])"));
}

TEST_F(SettingsFileTest, FirstSaveCreatesPrivateFolders)
{
    const ScopedEnv nested("XDG_CONFIG_HOME", (home / "a" / "b").c_str());
    saveSettings(Settings{});
    EXPECT_TRUE(fs::is_regular_file(home / "a" / "b" / "Tarnwick" / "settings.json"));
    struct stat info {};
    ASSERT_EQ(::stat((home / "a" / "b").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SettingsFileTest, FailedWriteKeepsThePreviousFile)
{
    writeSettingsFile(customFile);
    const Settings s;

    // The disk "fills up" after a few bytes: writes fail half-way even as root.
    {
        CapturedSfErr err;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previousLimit{};
        ::getrlimit(RLIMIT_FSIZE, &previousLimit);
        rlimit small = previousLimit;
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
        saveSettings(s);
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(readBytes(file), customFile);
        EXPECT_NE(err.text().find("Could not write file '" + file.string() + "'"), std::string::npos) << err.text();
        EXPECT_EQ(err.lines(), 1);
    }

    // The name is taken by a folder: the rename fails and nothing is left over.
    fs::remove(file);
    fs::create_directory(file);
    {
        CapturedSfErr err;
        saveSettings(s);
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_NE(err.text().find("Could not write file"), std::string::npos);
    }
    const auto entries = std::distance(fs::directory_iterator(home / "Tarnwick"), fs::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFileTest, UnreachableFolderIsAFailedWriteLikeAnyOther)
{
    // It used to throw, which ended the game each time a level was left.
    home.write("occupied", "a file where the configuration folder should be");
    Settings s;
    s.save.times = {12.5f};
    {
        const ScopedEnv blocked("XDG_CONFIG_HOME", (home / "occupied" / "cfg").c_str());
        CapturedSfErr err;
        EXPECT_NO_THROW(saveSettings(s));
        EXPECT_EQ(err.lines(), 1) << err.text();
        EXPECT_NE(err.text().find("Could not write file '" + (home / "occupied" / "cfg" / "Tarnwick").string()),
                  std::string::npos)
            << err.text();
    }
    // The times stay in memory; the next save that can write keeps them.
    saveSettings(s);
    EXPECT_EQ(loadSettings(settingsFilePath).save.times, s.save.times);
}

TEST_F(SettingsFileTest, ValuesTheGameCannotUseAreReplacedOneLineEach)
{
    const Settings defaults;
    struct Case {
        const char* from;
        const char* to;
        std::function<bool(const Settings&)> expected;
    };
    const sf::Vector2u largest{1920, 1200};
    const auto desktop = [&](const Settings& s) { return s.video.resolution == defaults.video.resolution; };
    const auto scale = [](float v) { return [=](const Settings& s) { return s.video.uiScale == v; }; };
    const auto music = [](float v) { return [=](const Settings& s) { return s.audio.musicVolume == v; }; };
    const auto sound = [](float v) { return [=](const Settings& s) { return s.audio.soundVolume == v; }; };
    const auto speed = [](float v) { return [=](const Settings& s) { return s.input.cursorSpeed == v; }; };
    const auto times = [](std::vector<float> v) { return [=](const Settings& s) { return s.save.times == v; }; };
    const std::string size720 = R"("resolution": {"x": 1280, "y": 720})";
    const std::vector<std::pair<std::string, Case>> cases{
        // Window sizes that failed every start: X error, crash in the GL driver, or no window at all.
        {"zero width", {R"("x": 1280)", R"("x": 0)", desktop}},
        {"negative height", {R"("y": 720)", R"("y": -1)", desktop}},
        {"multiple of 65536", {R"("x": 1280)", R"("x": 65536)", desktop}},
        {"32767 square", {R"("x": 1280, "y": 720)", R"("x": 32767, "y": 32767)", desktop}},
        {"beyond the largest mode", {R"("y": 720)", R"("y": 1201)", desktop}},
        {"beyond unsigned", {R"("x": 1280)", R"("x": 4294967297)", desktop}},
        {"negative fraction", {R"("x": 1280)", R"("x": -0.5)", desktop}},
        // UI scales that left the main menu without buttons.
        {"scale 0", {R"("uiScale": 1.1)", R"("uiScale": 0)", scale(1.f)}},
        {"scale -1", {R"("uiScale": 1.1)", R"("uiScale": -1)", scale(1.f)}},
        {"scale 1000", {R"("uiScale": 1.1)", R"("uiScale": 1000)", scale(2.f)}},
        {"scale 3e38", {R"("uiScale": 1.1)", R"("uiScale": 3e38)", scale(2.f)}},
        {"scale 0.1", {R"("uiScale": 1.1)", R"("uiScale": 0.1)", scale(1.f)}},
        {"music volume", {R"("musicVolume": 20)", R"("musicVolume": -5)", music(0.f)}},
        {"sound volume", {R"("soundVolume": 75.5)", R"("soundVolume": 250)", sound(100.f)}},
        {"cursor speed 0", {R"("cursorSpeed": 250)", R"("cursorSpeed": 0)", speed(50.f)}},
        {"cursor speed huge", {R"("cursorSpeed": 250)", R"("cursorSpeed": 1e9)", speed(5000.f)}},
        // Best times that showed as nonsense and could never be beaten.
        {"negative time", {"[12.5, 0]", "[-5, 12.5, 0]", times({0.f, 12.5f, 0.f})}},
        {"huge times", {"[12.5, 0]", "[12.5, 1e12, 2e8]", times({12.5f, 0.f, 0.f})}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        std::string text = customFile;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        writeSettingsFile(text);
        CapturedSfErr err;
        const Settings s = loadSettings(settingsFilePath, largest);
        EXPECT_TRUE(c.expected(s));
        EXPECT_EQ(err.lines(), 1) << err.text();
        // Nothing else is lost: the other values are the file's.
        EXPECT_EQ(s.bindings.menuBindings, customMenuBindings());
        EXPECT_FALSE(s.features.showHints);
        EXPECT_FALSE(fs::exists(broken));
    }
    // The edges of what can be used are kept.
    writeSettingsFile(
        std::string(customFile)
            .replace(std::string(customFile).find(size720), size720.size(), R"("resolution": {"x": 1920, "y": 1})"));
    CapturedSfErr err;
    EXPECT_EQ(loadSettings(settingsFilePath, largest).video.resolution, sf::Vector2u(1920, 1));
    EXPECT_EQ(err.text(), "");
}

TEST_F(SettingsFileTest, StaleTemporaryFilesOfKilledSavesAreRemovedAtStart)
{
    writeSettingsFile(customFile);
    const fs::path folder = home / "Tarnwick";
    for (const char* name : {"settings.json.a1B2c3.tmp", "settings.json.zzzzzz.tmp"}) {
        home.write(fs::path("Tarnwick") / name, std::string(1000, 'x'));
    }
    // Not the save's own pattern, or not a plain file: left alone.
    const std::vector<std::string> kept{"settings.json",         "settings.json.broken", "settings.json.abc.tmp",
                                        "other.json.a1B2c3.tmp", "settings.json.a1B2c3", "settings.json.l1nk00.tmp"};
    for (const std::string& name : kept) {
        if (!fs::exists(folder / name) && name != "settings.json.l1nk00.tmp") {
            home.write(fs::path("Tarnwick") / name, "keep");
        }
    }
    const auto outside = home.write("outside.txt", "not ours");
    fs::create_symlink(outside, folder / "settings.json.l1nk00.tmp");
    // A save running in another instance of the game holds a lock on its file.
    const auto running = home.write("Tarnwick/settings.json.RUNNIN.tmp", "half");
    const int fd = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    loadSettings(settingsFilePath);
    ::close(fd);

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("settings.json.RUNNIN.tmp");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(readBytes(outside), "not ours");
}

TEST_F(SettingsFileTest, EveryBrokenFileIsKeptAndNoLinkIsFollowed)
{
    // A link where the copy would go must not carry the copy elsewhere, nor
    // count as a copy kept before, even where it leads to the same bytes.
    const std::vector<std::string> texts{"first broken file", "second broken file", "third"};
    const auto outside = home.write("elsewhere.txt", texts[0]);
    home.write("Tarnwick/placeholder", "");
    fs::create_symlink(outside, broken);

    for (const std::string& text : texts) {
        writeSettingsFile(text);
        CapturedSfErr err;
        loadSettings(settingsFilePath);
        EXPECT_EQ(err.lines(), 1);
    }
    EXPECT_EQ(readBytes(outside), texts[0]);
    EXPECT_TRUE(fs::is_symlink(broken));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(readBytes(fs::path(broken).concat("." + std::to_string(i + 1))), texts[i]) << i;
    }
}

TEST_F(SettingsFileTest, FilesThatAreNotRegularFilesAreMovedAside)
{
    // A FIFO hung the start-up; a folder read as "std::bad_alloc".
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        fs::create_directories(file.parent_path());
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_directory(file);
        }
        CapturedSfErr err;
        expectDefaults(loadSettings(settingsFilePath));
        EXPECT_EQ(err.lines(), 1);
        EXPECT_NE(err.text().find("it is not a regular file"), std::string::npos) << err.text();
        EXPECT_NE(err.text().find("moved aside"), std::string::npos) << err.text();
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        saveSettings(Settings{});
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        fs::remove_all(home / "Tarnwick");
    }
}

TEST_F(SettingsFileTest, ALinkedSettingsFileIsReplacedWhereItLies)
{
    // A settings file kept in a dotfiles folder: the link stays and the file
    // it points to receives the saves, by a relative link too.
    const auto dotfiles = home / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(file.parent_path());
    for (const fs::path& link : {fs::path(dotfiles / "settings.json"), fs::path("../dotfiles/settings.json")}) {
        SCOPED_TRACE(link.string());
        fs::remove(file);
        home.write("dotfiles/settings.json", customFile);
        fs::create_symlink(link, file);
        Settings s = loadSettings(settingsFilePath);
        s.save.times = {3.25f};
        saveSettings(s);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(loadSettings(settingsFilePath).save.times, s.save.times);
        EXPECT_EQ(readBytes(dotfiles / "settings.json"), settingsToText(s));
        EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    }
}

TEST_F(SettingsFileTest, TwoCopiesOnOneFolderKeepBothPlayersTimes)
{
    writeSettingsFile(customFile); // level 0 done in 12.5 s
    Settings first = loadSettings(settingsFilePath);
    Settings second = loadSettings(settingsFilePath);
    first.save.times = {10.f, 0.f, 30.f};
    first.audio.musicVolume = 5.f;
    second.save.times.resize(16, 0.f);
    second.save.times[15] = 42.5f;
    second.audio.musicVolume = 80.f;

    saveSettings(first);
    saveSettings(second);
    std::vector<float> both(16, 0.f);
    both[0] = 10.f;
    both[2] = 30.f;
    both[15] = 42.5f;
    const Settings saved = loadSettings(settingsFilePath);
    EXPECT_EQ(saved.save.times, both);
    EXPECT_EQ(saved.audio.musicVolume, 80.f) << "every other value is the saving copy's";

    // Per level the better time, 0 meaning none; stored values that are no
    // time are not taken.
    struct Case {
        float stored;
        float own;
        float kept;
    };
    const std::vector<Case> cases{{0.f, 4.f, 4.f}, {8.f, 0.f, 8.f},  {5.f, 7.f, 5.f},
                                  {7.f, 5.f, 5.f}, {-5.f, 6.f, 6.f}, {1e12f, 0.f, 0.f}};
    json stored = json::parse(customFile);
    Settings own = loadSettings(settingsFilePath);
    stored["save"]["times"] = json::array();
    own.save.times.clear();
    std::vector<float> expected;
    for (const Case& c : cases) {
        stored["save"]["times"].push_back(c.stored);
        own.save.times.push_back(c.own);
        expected.push_back(c.kept);
    }
    stored["save"]["times"].push_back(3.f); // a level this copy has not heard of
    expected.push_back(3.f);
    writeSettingsFile(stored.dump());
    CapturedSfErr err;
    saveSettings(own);
    EXPECT_EQ(loadSettings(settingsFilePath).save.times, expected);
    EXPECT_EQ(err.text(), "");
}

TEST_F(SettingsFileTest, ASaveWaitsForAnotherCopysSaveToEnd)
{
    writeSettingsFile(customFile);
    Settings mine = loadSettings(settingsFilePath);
    mine.save.times = {10.f};

    // Another copy is in the middle of its save: it holds the folder and is
    // about to write its own time for level 1.
    const int folder = ::open((home / "Tarnwick").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    std::thread save([&] { saveSettings(mine); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    json other = json::parse(customFile);
    other["save"]["times"] = {12.5, 20.0};
    writeSettingsFile(other.dump());
    ::close(folder);
    save.join();

    EXPECT_EQ(loadSettings(settingsFilePath).save.times, (std::vector<float>{10.f, 20.f}));
}

TEST_F(SettingsFileTest, AFileBrokenSinceTheLoadIsKeptAtTheSave)
{
    // Someone writes the file while the game runs. A file that is no settings
    // at all is kept and gives no times; one with a value that cannot be read
    // still gives its times, and what else it holds is the saving copy's in
    // any case.
    Settings s;
    s.save.times = {4.f};
    struct Case {
        std::string text;
        json times;
        bool kept;
    };
    const std::vector<Case> cases{
        {"not json", {4.0}, true},
        {R"({"save": {"times": [1.5, 2.5]}, "video": {"fullscreen": 0}})", {1.5, 2.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeSettingsFile(c.text);
        CapturedSfErr err;
        saveSettings(s);
        EXPECT_EQ(json::parse(readBytes(file)).at("save").at("times"), c.times);
        EXPECT_EQ(fs::exists(broken), c.kept);
        EXPECT_EQ(err.lines(), c.kept ? 1 : 0) << err.text();
        if (c.kept) {
            EXPECT_EQ(readBytes(broken), c.text);
            EXPECT_NE(err.text().find("(the file was kept as '" + broken.string() + "')"), std::string::npos)
                << err.text();
        }
        fs::remove(broken);
    }
}

TEST(AppDataFolderTest, FollowsTheXdgRules)
{
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const std::vector<Case> cases{
        {"/cfg", "/home/p", "/cfg/Tarnwick"},
        {nullptr, "/home/p", "/home/p/.config/Tarnwick"},
        {"", "/home/p", "/home/p/.config/Tarnwick"},
        {"relative/cfg", "/home/p", "/home/p/.config/Tarnwick"},
        {nullptr, nullptr, "Tarnwick"},
        {"", "relative", "Tarnwick"},
    };
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(getAppDataFolder(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

} // namespace
