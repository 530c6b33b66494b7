#include "app/SettingsFile.hpp"
#include "app/AppDataFolder.hpp"
#include "app/InputAction.hpp"
#include "app/SettingsJson.hpp"

#include "app/AppTestSupport.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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
            [9, [{"type": "key", "value": 3}, {"type": "axis", "value": [1, 1]}]]
        ],
        "menuBindings": [[0, [{"type": "none"}, {"type": "btn", "value": 7}]]]
    },
    "features": {"showHints": false, "showInputSettings": true},
    "input": {"cursorSpeed": 250, "gamepadDeadzone": 15, "sameColorAttracts": true, "touchControlsSize": 1.5},
    "save": {"times": [12.5, 0]},
    "video": {"fullscreen": false, "resolution": {"x": 1280, "y": 720}, "showFps": true, "uiScale": 0.1}
})";

class SettingsFileTest : public ::testing::Test {
protected:
    TempDir home;
    ScopedEnv xdg{"XDG_CONFIG_HOME", home.path().c_str()};
    fs::path file = home / "Tarnwick" / "settings.json";
    fs::path broken = home / "Tarnwick" / "settings.json.broken";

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
    EXPECT_EQ(s.video.uiScale, 0.1f);
    EXPECT_TRUE(s.video.showFps);
    EXPECT_FALSE(s.video.renderColliders);
    EXPECT_EQ(s.input.cursorSpeed, 250.f);
    EXPECT_EQ(s.input.gamepadDeadzone, 15.f);
    EXPECT_TRUE(s.input.sameColorAttracts);
    EXPECT_EQ(s.input.touchControlsSize, 1.5f);
    EXPECT_EQ(s.save.times, (std::vector<float>{12.5f, 0.f}));
    EXPECT_TRUE(s.features.showInputSettings);
    EXPECT_FALSE(s.features.showHints);

    const BindingMap ingame{
        {8, {sf::Mouse::Right, std::monostate{}}},
        {9, {sf::Keyboard::D, GamepadAxis{sf::Joystick::Y, 1}}},
    };
    EXPECT_EQ(s.bindings.ingameBindings, ingame);
    EXPECT_EQ(s.bindings.menuBindings, (BindingMap{{0, {std::monostate{}, 7u}}}));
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
    EXPECT_EQ(reread.video.uiScale, 0.1f);
    EXPECT_EQ(reread.save.times, s.save.times);
    saveSettings(reread);
    EXPECT_EQ(readBytes(file), first);

    // Floats are written as doubles, the groups and keys sorted, four spaces
    // of indent and no line break at the end.
    EXPECT_TRUE(
        first.starts_with("{\n    \"audio\": {\n        \"musicVolume\": 20.0,\n        \"soundVolume\": 75.5\n"))
        << first;
    EXPECT_NE(first.find("\"uiScale\": 0.10000000149011612"), std::string::npos);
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
    auto without = [&](const std::string& text, const std::string& replacement) {
        std::string changed = valid;
        changed.replace(changed.find(text), text.size(), replacement);
        return changed;
    };
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "this is not json"},
        {"empty", ""},
        {"comment", "// settings\n" + valid},
        {"missing group", without(R"("features": {"showHints": false, "showInputSettings": true},)", "")},
        {"missing key", without(R"("showFps": true, )", "")},
        {"bool as number", without(R"("fullscreen": false)", R"("fullscreen": 0)")},
        {"group not object", without(R"("save": {"times": [12.5, 0]})", R"("save": 3)")},
        {"times not array", without("[12.5, 0]", "12.5")},
        {"binding element not array", without(R"([0, [{"type": "none"}, {"type": "btn", "value": 7}]])", "5")},
        {"type not string", without(R"({"type": "none"}, {"type": "btn")", R"({"type": 1}, {"type": "btn")")},
        {"axis value not array", without(R"("value": [1, 1])", R"("value": 1)")},
        {"missing value", without(R"({"type": "btn", "value": 7})", R"({"type": "btn"})")},
        {"float beyond float", without(R"("uiScale": 0.1)", R"("uiScale": 1e300)")},
        {"code beyond int", without(R"("type": "btn", "value": 7)", R"("type": "btn", "value": -1e20)")},
        {"missing pair half", without(R"([0, [{"type": "none"}, {"type": "btn", "value": 7}]])", "[0]")},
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

TEST_F(SettingsFileTest, BindingElementsAreReadLeniently)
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
    // Unknown kinds and elements without a type fall back to key A / button 0.
    EXPECT_EQ(readIngame(R"([[8, [{"type": "joystick"}, {"type": "stick", "value": 3}]]])"),
              (BindingMap{{8, {sf::Keyboard::A, 0u}}}));
    EXPECT_EQ(readIngame(R"([[8, [5, {"value": 3}]]])"), (BindingMap{{8, {sf::Keyboard::A, 0u}}}));
    // The first entry of an action wins.
    EXPECT_EQ(readIngame(R"([[9, [{"type": "key", "value": 1}, {"type": "none"}]],
                             [9, [{"type": "key", "value": 2}, {"type": "btn", "value": 3}]]])"),
              (BindingMap{{9, {sf::Keyboard::B, std::monostate{}}}}));
    EXPECT_EQ(readIngame("[]"), BindingMap{});
    // Codes outside the input library's tables are kept as codes that are
    // never pressed.
    EXPECT_EQ(readIngame(R"([[8, [{"type": "key", "value": 1000}, {"type": "axis", "value": [9, 1]}]],
                             [9, [{"type": "mouse", "value": -3}, {"type": "btn", "value": 77}]]])"),
              (BindingMap{{8, {sf::Keyboard::Unknown, GamepadAxis{9, 1}}}, {9, {sf::Mouse::ButtonCount, 77u}}}));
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

TEST_F(SettingsFileTest, UnreachableFolderThrows)
{
    home.write("occupied", "a file where the configuration folder should be");
    const ScopedEnv blocked("XDG_CONFIG_HOME", (home / "occupied").c_str());
    EXPECT_THROW(saveSettings(Settings{}), fs::filesystem_error);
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
