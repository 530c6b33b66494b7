// Loading the asset folders, with the game's own assets and with small
// fixture folders that each hold one broken file.
#include "app/AssetLoading.hpp"
#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/Playlist.hpp"
#include "app/Settings.hpp"
#include "framework/Error.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Window.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "support/TempDir.hpp"
#include "ui/Button.hpp"
#include "ui/Font.hpp"
#include "ui/Texture.hpp"
#include "ui/Theme.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::TempDir;

// The game's own asset folder in the source tree; the fixture folders are copied from it, and
// broken cases are repaired from it.
const fs::path realAssets = fs::path(TARNWICK_SOURCE_DIR) / "assets";

// Reads a whole file as raw bytes, so a real level file can be taken and one piece of it changed.
std::string readText(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Counts only direct entries whose extension is exactly the given one, dot included (".json");
// subfolders are not entered.
std::size_t filesEndingIn(const fs::path& folder, const std::string& extension)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().extension() == extension ? 1 : 0;
    }
    return count;
}

TEST(AssetLoading, TheGamesOwnAssetsLoadCompletely)
{
    ui::Texture::setDefaultSmooth(false); // as the Gui bundle does first
    zup::ResourceManager resources = loadResources(realAssets);

    for (const char* font : {"pico-8.ttf", "pico-8-tgui.ttf"}) {
        EXPECT_TRUE(resources.has<sf::Font>(font)) << font;
        EXPECT_TRUE(resources.has<ui::Font>(font)) << font;
    }
    EXPECT_TRUE(resources.has<std::shared_ptr<ui::Theme>>("Pico8.txt"));
    for (const char* picture :
         {"background-forest.png", "background-city.png", "background-trees.png", "title.png", "cursor.png",
          "pixel-ui-icons.png", "ball.png", "lines.png", "grass_tileset.png", "metal_tileset.png"}) {
        EXPECT_TRUE(resources.has<sf::Texture>(picture)) << picture;
        EXPECT_TRUE(resources.has<ui::Texture>(picture)) << picture;
    }
    // ASSERT rather than EXPECT for each state, since at() below would throw on a missing one.
    const zup::AnimationStates& ball = resources.get<zup::AnimationStates>("ball.png.anim");
    for (const char* skin : {"base", "metal", "voltorb", "zombie"}) {
        for (const char* state : {"_quor_idle", "_quor_blink"}) {
            const std::string name = std::string(skin) + state;
            ASSERT_TRUE(ball.contains(name)) << name;
            EXPECT_FALSE(ball.at(name).frames.empty()) << name;
            EXPECT_EQ(ball.at(name).frames.front().width, 32) << name;
        }
    }
    const zup::AnimationStates& lines = resources.get<zup::AnimationStates>("lines.png.anim");
    for (const char* colour : {"red", "blue"}) {
        ASSERT_TRUE(lines.contains(colour));
        EXPECT_EQ(lines.at(colour).frames.size(), 2u);
        // Only width and height are really checked: the expected rectangle copies the frame's own
        // left and top, so any position passes.
        EXPECT_EQ(lines.at(colour).frames.front(),
                  sf::IntRect(lines.at(colour).frames.front().left, lines.at(colour).frames.front().top, 48, 24));
    }
    for (const char* clip : {"grass_tileset.png.clip", "metal_tileset.png.clip", "pixel-ui-icons.png.clip"}) {
        EXPECT_TRUE(resources.has<zup::Clip>(clip)) << clip;
    }
    // Each frame of the icon clip is also registered as its own texture, named Icon0, Icon1 and so
    // on; none is smoothed, because the default was turned off above.
    const std::size_t icons = resources.get<zup::Clip>("pixel-ui-icons.png.clip").frames.size();
    EXPECT_GE(icons, 8u);
    for (std::size_t i = 0; i < icons; ++i) {
        EXPECT_TRUE(resources.has<ui::Texture>("Icon" + std::to_string(i))) << i;
        EXPECT_FALSE(resources.get<ui::Texture>("Icon" + std::to_string(i)).isSmooth()) << i;
    }
    for (const char* sound : {"buzzRed.wav", "buzzBlue.wav", "win_fanfare.wav", "lose_fanfare.wav"}) {
        EXPECT_TRUE(resources.has<sf::SoundBuffer>(sound)) << sound;
    }
    // Every level file loads, and the folder reaches the last position a card shows.
    const std::size_t levelFiles = filesEndingIn(realAssets / "levels", ".json");
    // The count of loaded levels must equal the number of .json files, so no level file is
    // skipped.
    EXPECT_EQ(resources.getResourceIds<tiled::FiniteMapModel>().value().size(), levelFiles);
    EXPECT_GE(levelFiles, *std::ranges::max_element(levelOrder));
    const Playlist& playlist = resources.get<Playlist>("playlist.json");
    EXPECT_GE(playlist.menu.size(), 2u);
    EXPECT_GE(playlist.game.size(), 3u);
}

// A complete, small asset folder (no songs) that a test may then break.
class FixtureAssets : public testing::Test {
protected:
    // Each test gets its own temporary folder, deleted when the fixture goes.
    TempDir root;

    void SetUp() override
    {
        // Copies each of the five folders one level deep. The music folder is written by hand
        // instead.
        for (const char* folder : {"fonts", "ui-themes", "graphics", "sounds", "levels"}) {
            fs::create_directories(root / folder);
            for (const auto& entry : fs::directory_iterator(realAssets / folder)) {
                fs::copy(entry.path(), root / folder / entry.path().filename());
            }
        }
        // A playlist naming no songs, so the fixture loads without any music files.
        root.write("music/playlist.json", R"({"menu": [], "game": []})");
    }

    // Returns the message of a zup::Exception thrown by loadResources, or "no failure" when
    // loading succeeds; exceptions of other types reach the test itself.
    std::string failureOfLoading()
    {
        try {
            (void)loadResources(root.path());
        } catch (const zup::Exception& e) {
            return e.message();
        }
        return "no failure";
    }
};

TEST_F(FixtureAssets, EachFolderReportsItsBrokenFile)
{
    struct Case {
        const char* file;
        const char* content;
        std::string expectedStart;
    };
    const auto at = [this](const char* file) { return (root / file).string(); };
    const Case cases[] = {
        {"fonts/broken.ttf", "not a font",
         "Could not load font: Could not load font from path '" + at("fonts/broken.ttf") + "'"},
        {"ui-themes/broken.txt", "Button { Nonsense = 1; }", "Could not load theme: "},
        {"graphics/broken.png", "not a picture",
         "Could not load texture: Could not load texture from path '" + at("graphics/broken.png") + "'"},
        {"graphics/broken.png.anim", "{",
         "Could not load animation states: Could not load zup::AnimationStates from file '" +
             at("graphics/broken.png.anim") + "', reason: "},
        {"graphics/broken.png.clip", "{\"frame\": 1}",
         "Could not load clip: Could not load zup::Clip from file '" + at("graphics/broken.png.clip") + "', reason: "},
        {"sounds/broken.wav", "not a sound",
         "Could not load sound: Could not load sound from path '" + at("sounds/broken.wav") + "'"},
        {"levels/broken.json", "{\"width\": 3}", "Could not load level: "},
        {"music/other.json", R"({"menu": ["a.ogg"]})", "Could not load playlist: "},
    };
    // The unbroken fixture must load first, or every case below would report the same unrelated
    // failure.
    EXPECT_EQ(failureOfLoading(), "no failure");
    for (const Case& c : cases) {
        root.write(c.file, c.content);
        const std::string message = failureOfLoading();
        // A case whose expected text ends in a quote gives the whole message, with nothing after
        // the path. The other cases give only its start and require some reason text to follow it.
        if (c.expectedStart.ends_with("'")) {
            EXPECT_EQ(message, c.expectedStart) << c.file;
        } else {
            EXPECT_THAT(message, StartsWith(c.expectedStart)) << c.file;
            EXPECT_GT(message.size(), c.expectedStart.size()) << c.file << ": the reason follows";
        }
        // Removing the broken file restores the working fixture, so each case fails only on its
        // own file.
        fs::remove(root / c.file);
    }
}

// Files that load on their own but could not be used once a level starts are
// refused at start-up, naming the file.
TEST_F(FixtureAssets, AssetsThatWouldEndALevelAreRefused)
{
    const std::string level = "levels/01-opposites-attract.json";
    std::string badTile = readText(realAssets / level);
    // Turns the first tile id 30 into 49, one past the 48 tiles of the tileset, as the expected
    // message says.
    badTile.replace(badTile.find("[30,"), 4, "[49,");
    std::string flipped = readText(realAssets / level);
    flipped.replace(flipped.find("[30,"), 4, "[2147483678,");
    std::string unnumbered = readText(realAssets / "levels/11-first-push.json");
    // Guards the replace below: without the label, npos + 10 would wrap around to position 9 and
    // delete an unrelated character.
    ASSERT_NE(unnumbered.find("\"$TUTORIAL"), std::string::npos);
    // Removes the single character that follows the ten characters "$TUTORIAL; the level then
    // fails on its label.
    unnumbered.replace(unnumbered.find("\"$TUTORIAL") + 10, 1, "");
    // Every pixel a frame: 16.7 million frames in one state.
    const std::string everyPixel = R"({"defaults": {"frame": {"width": 1, "height": 1}}, "states": [
        {"name": "base_quor_idle", "bounds": {"left": 0, "top": 0, "width": 4096, "height": 4096}}]})";
    // A 4 x 4 area holds no whole 48 x 24 frame, so state red ends up with zero frames.
    const std::string emptyState = R"({"defaults": {"frame": {"width": 48, "height": 24}}, "states": [
        {"name": "red", "bounds": {"left": 0, "top": 0, "width": 4, "height": 4}}]})";
    // A blank 2048 x 2048 image, twice the 1024 x 1024 atlas in each direction, used as ball.png.
    sf::Image huge;
    huge.create(2048, 2048);

    struct Case {
        std::string file;
        std::string content;
        std::string expected;
    };
    const auto at = [this](const std::string& file) { return (root / file).string(); };
    const Case cases[] = {
        {level, badTile,
         "Could not load level: Level '" + at(level) +
             "' cannot be played: the tile id 49 at column 0, row 0 is "
             "beyond the 48 tiles of the tileset"},
        {level, flipped, "Could not load level: Level '" + at(level) + "' cannot be played: the tile at column 0"},
        {"levels/11-first-push.json", unnumbered,
         "Could not load level: Level '" + at("levels/11-first-push.json") + "' cannot be played: its label"},
        {"graphics/ball.png.anim", everyPixel,
         "Could not load animation states: Could not load zup::AnimationStates from file '" +
             at("graphics/ball.png.anim") + "', reason: zup::Clip::init: 16777216 frames are more than the 4096"},
        {"graphics/pixel-ui-icons.png.clip", R"({"frame": {"width": 1, "height": 1},
            "bounds": {"left": 0, "top": 0, "width": 4096, "height": 4096}})",
         "Could not load clip: Could not load zup::Clip from file '" + at("graphics/pixel-ui-icons.png.clip") +
             "', reason: zup::Clip::init: 16777216 frames"},
        {"graphics/lines.png.anim", emptyState,
         "Could not load animation states: '" + at("graphics/lines.png.anim") + "' has no frames in state 'red'"},
        {"graphics/ball.png", "",
         "Could not load texture: '" + at("graphics/ball.png") +
             "' of 2048 x 2048 pixels does not fit into the 1024 x 1024 atlas of a level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The huge picture is saved as a real PNG, since the case's empty content would fail as a
        // broken picture rather than as one too large.
        if (c.file == "graphics/ball.png") {
            ASSERT_TRUE(huge.saveToFile(at(c.file)));
        } else {
            root.write(c.file, c.content);
        }
        // The check needs only the start of each message, so any text after the quoted part is
        // allowed.
        EXPECT_THAT(failureOfLoading(), StartsWith(c.expected));
        // Copying the real file back undoes the case, so the next case sees a sound folder; the
        // final check proves every case was undone.
        fs::copy(realAssets / c.file, root / c.file, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(failureOfLoading(), "no failure");
}

// A map renamed and built again left its old level file behind: every card
// after it would show the level one place off.
TEST_F(FixtureAssets, AStrayLevelFileStopsTheStartUpNamingBothFiles)
{
    // The copy keeps position 05 under a second name, so two level files claim the same place.
    fs::copy(root / "levels" / "05-two-roofs.json", root / "levels" / "05-twin-roofs.json");
    EXPECT_EQ(failureOfLoading(),
              "Could not load level: the level files 05-twin-roofs.json and 05-two-roofs.json of '" +
                  (root / "levels").string() + "' both claim position 05");
}

TEST_F(FixtureAssets, GuiNeedsTheCursorAfterEverythingLoaded)
{
    // Only the cursor is missing, so loadResources itself gets through, and the failure comes from
    // the Gui asking for the cursor afterwards.
    fs::remove(root / "graphics" / "cursor.png");
    zup::Window window;
    window.open({320, 240}, "assets", false);
    const Settings settings;
    try {
        Gui gui(window, root.path(), Language::English, settings);
        // Reached only when the Gui constructor does not throw.
        FAIL() << "no exception";
    } catch (const zup::Exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("Resource with id 'cursor.png' is not loaded."));
    }
}

TEST(GuiBundle, SetsTheProcessWideDefaults)
{
    zup::Window window;
    window.open({320, 240}, "gui", false);
    Settings settings;
    // Volume 0 and scale 1.5 are the values the checks below expect to see applied.
    settings.audio.musicVolume = 0.f;
    settings.video.uiScale = 1.5f;
    const Gui gui(window, realAssets, Language::English, settings);

    EXPECT_FLOAT_EQ(gui.jukebox.music.getVolume(), 0.f);
    EXPECT_FLOAT_EQ(globalUiScale, 1.5f);
    EXPECT_FALSE(ui::Texture::getDefaultSmooth());
    // A texture made from a file after the Gui is also unsmoothed, so the default reaches textures
    // outside the resource manager.
    EXPECT_FALSE(ui::Texture((realAssets / "graphics" / "title.png").string()).isSmooth());
    const auto themed = ui::Button::create("play");
    // A button created afterwards takes its background from the loaded theme.
    EXPECT_EQ(themed->getRenderer()->getBackgroundColor(), ui::Color(0x1D, 0x2B, 0x53));
    // The font the resources hold under this name is the one installed as the process-wide font.
    EXPECT_TRUE(gui.resources.get<ui::Font>("pico-8-tgui.ttf") == ui::Font::getGlobalFont());
    // Sets the global scale back to 1, since it outlives this test and would change later tests in
    // the same process.
    setUiScale(1.f);
}

} // namespace
