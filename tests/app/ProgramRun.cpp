#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "game/LevelCatalogue.hpp"
#include "support/TempDir.hpp"

#include <SFML/Graphics/Color.hpp>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/Pointer.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

struct RunningGame {
    pid_t pid = -1;
    std::filesystem::path errorOutput;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts the game in the folder, its real error output captured in a file
// and its settings kept in the given configuration folder.
RunningGame startGame(const std::filesystem::path& workingDir, const std::filesystem::path& errorFile,
                      const std::filesystem::path& configHome, const Environment& environment = {})
{
    RunningGame game{-1, errorFile};
    game.pid = fork();
    if (game.pid == 0) {
        if (chdir(workingDir.c_str()) != 0 || setenv("XDG_CONFIG_HOME", configHome.c_str(), 1) != 0) {
            _exit(127);
        }
        for (const auto& [name, value] : environment) {
            if (setenv(name.c_str(), value.c_str(), 1) != 0) {
                _exit(127);
            }
        }
        const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        execl(TARNWICK_GAME_BINARY, TARNWICK_GAME_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    return game;
}

std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The first window with the title, other than the one to pass over.
Window findWindow(Display* display, const std::string& title, Window passOver = 0)
{
    // A window listed by the tree can be gone by the time its name is asked
    // (the game makes its window anew; BadWindow by default ends the program):
    // such a window is passed over.
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                if (title == name && children[i] != passOver) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        XFree(children);
    }
    XSetErrorHandler(previousHandler);
    return found;
}

// What a window manager sends when the player clicks the close button.
void askToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// A settings file of defaults with a window of the given size, first start
// hints off, so that a test can drive the game from a known screen.
void writeSettings(const std::filesystem::path& configHome, sf::Vector2u windowSize, std::vector<float> times = {})
{
    Settings settings;
    settings.video.fullscreen = false;
    settings.video.resolution = windowSize;
    settings.features.showHints = false;
    settings.save.times = std::move(times);
    std::filesystem::create_directories(configHome / "Tarnwick");
    std::ofstream(configHome / "Tarnwick" / "settings.json") << settingsToText(settings);
}

// The game's window once it is there; with a window given, another one (the
// window made anew, or another copy's).
Window waitForWindow(Display* display, Window other = 0)
{
    Window window = 0;
    for (int i = 0; i < 1000 && window == 0; ++i) {
        window = findWindow(display, "Tarnwick", other);
        std::this_thread::sleep_for(20ms);
    }
    return window;
}

// Where the X server has the window's top-left corner, on the screen.
sf::Vector2i screenPosition(Display* display, Window window)
{
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

sf::Color pixelAt(Display* display, Window window, int x, int y)
{
    // A window that is not mapped yet cannot be read (BadMatch, which by
    // default ends the program): such a read counts as no colour yet.
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    XSetErrorHandler(previousHandler);
    if (image == nullptr) {
        return sf::Color::Black;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<sf::Uint8>((pixel >> 16) & 0xFF), static_cast<sf::Uint8>((pixel >> 8) & 0xFF),
            static_cast<sf::Uint8>(pixel & 0xFF)};
}

// Waits until the pixel has the colour (a screen has been drawn).
bool waitForColour(Display* display, Window window, sf::Vector2i at, sf::Color colour, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pixelAt(display, window, at.x, at.y) == colour) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Whether the pixel keeps the colour for the whole time.
bool keepsColour(Display* display, Window window, sf::Vector2i at, sf::Color colour, std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        if (pixelAt(display, window, at.x, at.y) != colour) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

int xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str());
}

// A press and release long enough for a frame to see it.
void clickAt(Window window, sf::Vector2i at)
{
    xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    std::this_thread::sleep_for(300ms);
    xdotool("mousedown 1");
    std::this_thread::sleep_for(200ms);
    xdotool("mouseup 1");
}

// A small window of another program (the test's own): shown beside the game
// and able to take the keyboard focus from it, as a display without a window
// manager lets any client do.
class OtherWindow {
public:
    explicit OtherWindow(Display* display) : display_(display)
    {
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 1060, 40, 160, 80, 1, 0, 0xFFFFFF);
        XMapWindow(display, window_);
        XSync(display, False);
        XWindowAttributes attributes{};
        for (int i = 0; i < 250; ++i) {
            if (XGetWindowAttributes(display, window_, &attributes) != 0 && attributes.map_state == IsViewable) {
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    ~OtherWindow()
    {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }

    Window id() const { return window_; }

private:
    Display* display_;
    Window window_ = 0;
};

// Gives the window the keyboard focus and lets the game see a few frames.
void focusOn(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(300ms);
}

void tap(const std::string& key)
{
    xdotool("keydown " + key);
    std::this_thread::sleep_for(200ms);
    xdotool("keyup " + key);
}

const sf::Color menuButton(29, 43, 83);
const sf::Color levelEndOrange(255, 163, 0);
const sf::Color sky(41, 173, 255);
// In an 800x600 window on the first level: the sky while it plays, "resume
// game" while it is paused, the level-end screen's orange after a win.
const sf::Vector2i pauseProbe(300, 250);

// The level-end screen stands still; the level's own orange (the goal passing
// under the probe as the camera follows) does not.
bool levelEndShows(Display* display, Window window, std::chrono::seconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        if (waitForColour(display, window, pauseProbe, levelEndOrange, 1s) &&
            keepsColour(display, window, pauseProbe, levelEndOrange, 1s)) {
            return true;
        }
    }
    return false;
}

// The frames the game has shown so far, as the frame counter loaded into it
// (FrameCounter.cpp) keeps them.
std::uint64_t framesShown(const std::filesystem::path& countFile)
{
    std::uint64_t count = 0;
    std::ifstream(countFile, std::ios::binary).read(reinterpret_cast<char*>(&count), sizeof count);
    return count;
}

// What loads the frame counter into the game. A sanitized game would refuse a
// library loaded ahead of its runtime.
Environment countingFrames(const std::filesystem::path& countFile)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"LD_PRELOAD", TARNWICK_FRAME_COUNTER},
            {"TARNWICK_FRAME_COUNT_FILE", countFile.string()},
            {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}};
}

// Plays the first card to a win in an 800x600 window that shows the main
// menu: "play", the card's "play", then red held (the level opens on the
// right of a red magnet, which pushes the ball to the goal) until the
// level-end screen stands. Empty when it was won, else what did not come.
std::string winFirstCard(Display* display, Window window)
{
    if (!waitForColour(display, window, {300, 376}, menuButton, 90s)) {
        return "the main menu did not show";
    }
    clickAt(window, {400, 376});
    if (!waitForColour(display, window, {155, 237}, menuButton, 30s)) {
        return "the level select did not show";
    }
    clickAt(window, {183, 237});
    // Space tapped until the attempt runs, however long the level takes to
    // load (a start needs a fresh press).
    xdotool("keydown a");
    bool ended = false;
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!ended && std::chrono::steady_clock::now() < limit) {
        xdotool("keydown space");
        std::this_thread::sleep_for(200ms);
        xdotool("keyup space");
        // The level-end screen stands still; the level's own orange (the goal
        // passing under the probe as the camera follows) does not.
        ended = waitForColour(display, window, {300, 250}, sf::Color(255, 163, 0), 1s) &&
                keepsColour(display, window, {300, 250}, sf::Color(255, 163, 0), 1s);
    }
    xdotool("keyup a");
    return ended ? "" : "the level did not end";
}

// Waits for the game's window, lets it run a few frames and asks it to close
// as the close box does. `shown`: that window, 0 when none appeared.
void closeOnceShown(Window& shown)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    shown = waitForWindow(display);
    if (shown != 0) {
        std::this_thread::sleep_for(300ms);
        askToClose(display, shown);
    }
    XCloseDisplay(display);
}

// The shipped assets linked one by one into `assets`, except that the level
// the first card offers, wherever the level select puts it, is the test
// level that red held wins.
void linkAssets(const std::filesystem::path& assets)
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(TARNWICK_SOURCE_DIR) / "assets";
    fs::create_directories(assets / "levels");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        if (!entry.is_directory()) {
            fs::create_symlink(entry.path(), assets / name);
        } else if (name != "levels") {
            fs::create_directory_symlink(entry.path(), assets / name);
        }
    }
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(shipped / "levels")) {
        if (entry.path().extension() == ".json") {
            levels.push_back(entry.path());
        }
    }
    std::sort(levels.begin(), levels.end());
    const fs::path firstCards = levels.at(levelOrder[0] - 1);
    const fs::path redHeldWins = fs::path(TARNWICK_SOURCE_DIR) / "tests" / "game" / "levels" / "red-held-wins.json";
    for (const auto& entry : fs::directory_iterator(shipped / "levels")) {
        fs::create_symlink(entry.path() == firstCards ? redHeldWins : entry.path(),
                           assets / "levels" / entry.path().filename());
    }
}

// A fresh place to run the game from: the working folder "run" beside the
// game's assets (unless they are to be missing) and a settings folder of its own.
struct GameFolder {
    TempDir dir;
    std::filesystem::path workingDir = dir / "run";
    std::filesystem::path configHome = dir / "config";

    explicit GameFolder(bool withAssets = true)
    {
        std::filesystem::create_directories(workingDir);
        if (withAssets) {
            linkAssets(dir / "assets");
        }
    }
    std::filesystem::path settingsFile() const { return configHome / "Tarnwick" / "settings.json"; }
    RunningGame start(const Environment& environment = {}) const
    {
        return startGame(workingDir, dir / "real-stderr.txt", configHome, environment);
    }
};

TEST(Program, OpensItsWindowWritesItsLogsAndEndsWhenClosed)
{
    const GameFolder folder;
    const RunningGame game = folder.start();
    ASSERT_GT(game.pid, 0);

    Window window = 0;
    ASSERT_NO_FATAL_FAILURE(closeOnceShown(window));
    EXPECT_NE(window, 0u) << "no window titled Tarnwick";

    const std::optional<int> code = waitForExit(game.pid, 60s);
    ASSERT_TRUE(code.has_value()) << "the game did not end after its window was closed";
    EXPECT_EQ(*code, 0) << testing_support::readBytes(game.errorOutput);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.workingDir / "stdout.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.workingDir / "stderr.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.settingsFile())) << "a normal end saves the settings";
}

TEST(Program, WithoutAssetsEndsWithTheErrorOnTheRealErrorOutput)
{
    const GameFolder folder(false);
    const RunningGame game = folder.start();
    ASSERT_GT(game.pid, 0);
    const std::optional<int> code = waitForExit(game.pid, 60s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
    const std::string realErrors = testing_support::readBytes(game.errorOutput);
    EXPECT_NE(realErrors.find("Could not load font: "), std::string::npos) << realErrors;
    EXPECT_EQ(testing_support::readBytes(folder.workingDir / "stderr.txt").find("Could not load font"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.settingsFile())) << "a failed run saves nothing";
}

TEST(Program, StartsWhateverWindowSizeTheSettingsHold)
{
    // Each of these sizes stopped every start: an X error, a crash in the GL
    // driver, or no window and no message.
    for (const char* size : {R"("x": 0, "y": 600)", R"("x": 65536, "y": 600)", R"("x": 32767, "y": 32767)"}) {
        SCOPED_TRACE(size);
        const GameFolder folder;
        folder.dir.write("config/Tarnwick/settings.json", std::string(R"({
            "audio": {"musicVolume": 50.0, "soundVolume": 50.0},
            "bindings": {"ingameBindings": [], "menuBindings": []},
            "features": {"showHints": true, "showInputSettings": false},
            "input": {"cursorSpeed": 500.0, "gamepadDeadzone": 10.0, "sameColorAttracts": false,
                      "touchControlsSize": 1.0},
            "save": {"times": [12.5]},
            "video": {"fullscreen": false, "resolution": {)") +
                                                              size + R"(}, "showFps": false, "uiScale": 1.0}})");
        const RunningGame game = folder.start();
        ASSERT_GT(game.pid, 0);

        Window window = 0;
        ASSERT_NO_FATAL_FAILURE(closeOnceShown(window));
        EXPECT_NE(window, 0u) << testing_support::readBytes(game.errorOutput);
        const std::optional<int> code = waitForExit(game.pid, 60s);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
        const std::string realErrors = testing_support::readBytes(game.errorOutput);
        EXPECT_NE(realErrors.find("in the settings cannot be made"), std::string::npos) << realErrors;
        // The best time survives the replaced size.
        EXPECT_NE(testing_support::readBytes(folder.settingsFile()).find("12.5"), std::string::npos);
    }
}

TEST(Program, AWindowedWindowOpensCentredOnTheScreen)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    for (const sf::Vector2u size : {sf::Vector2u(800, 600), sf::Vector2u(1280, 1024)}) {
        const GameFolder folder;
        writeSettings(folder.configHome, size);
        const RunningGame game = folder.start();
        ASSERT_GT(game.pid, 0);
        const Window window = waitForWindow(display);
        ASSERT_NE(window, 0u) << "no window titled Tarnwick";
        const sf::Vector2i expected(std::max(0, (screenWidth - static_cast<int>(size.x)) / 2),
                                    std::max(0, (screenHeight - static_cast<int>(size.y)) / 2));
        sf::Vector2i position = screenPosition(display, window);
        for (int i = 0; i < 100 && position != expected; ++i) {
            std::this_thread::sleep_for(20ms);
            position = screenPosition(display, window);
        }
        EXPECT_EQ(std::make_pair(position.x, position.y), std::make_pair(expected.x, expected.y))
            << size.x << "x" << size.y << " on " << screenWidth << "x" << screenHeight;
        askToClose(display, window);
        XSync(display, False);
        EXPECT_EQ(waitForExit(game.pid, 60s), std::optional<int>(0));
    }
    XCloseDisplay(display);
}

TEST(Program, ASignalEndsTheRunAsTheCloseBoxDoesAndKeepsTheNewBestTime)
{
    const GameFolder folder;
    writeSettings(folder.configHome, {800, 600});
    const RunningGame game = folder.start();
    ASSERT_GT(game.pid, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window = waitForWindow(display);
    ASSERT_NE(window, 0u) << "no window titled Tarnwick";
    const auto stop = [&] {
        XCloseDisplay(display);
        kill(game.pid, SIGKILL);
        waitpid(game.pid, nullptr, 0);
    };

    if (const std::string failed = winFirstCard(display, window); !failed.empty()) {
        stop();
        FAIL() << failed;
    }

    kill(game.pid, SIGTERM);
    XCloseDisplay(display);
    const std::optional<int> code = waitForExit(game.pid, 60s);
    ASSERT_TRUE(code.has_value()) << "the game did not end on SIGTERM";
    EXPECT_EQ(*code, 0) << testing_support::readBytes(folder.dir / "real-stderr.txt");
    const auto saved = nlohmann::json::parse(testing_support::readBytes(folder.settingsFile()));
    const auto& times = saved.at("save").at("times");
    ASSERT_FALSE(times.empty()) << saved.dump();
    EXPECT_GT(times.at(0).get<double>(), 0.0) << "the time won before the signal is kept";
}

// The game in an 800x600 window on its main menu, with the keyboard focus it
// took when its window opened.
class GameWithFocus : public testing::Test {
protected:
    void SetUp() override
    {
        writeSettings(folder.configHome, {800, 600});
        game = folder.start();
        ASSERT_GT(game.pid, 0);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        window = waitForWindow(display);
        ASSERT_NE(window, 0u) << "no window titled Tarnwick";
        ASSERT_TRUE(waitForColour(display, window, {300, 376}, menuButton, 90s)) << "the main menu did not show";
    }
    void TearDown() override
    {
        xdotool("keyup a keyup space keyup Escape");
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        if (game.pid > 0) {
            kill(game.pid, SIGKILL);
            waitpid(game.pid, nullptr, 0);
        }
    }

    // From the main menu to the first level, waiting for its start.
    bool openFirstLevel() const
    {
        clickAt(window, {400, 376});
        if (!waitForColour(display, window, {155, 237}, menuButton, 30s)) {
            return false;
        }
        clickAt(window, {183, 237});
        return waitForColour(display, window, pauseProbe, sky, 30s);
    }

    // Ends the run as a signal does and reads the best time it saved.
    std::optional<double> firstLevelTimeAfterTheRun()
    {
        kill(game.pid, SIGTERM);
        const std::optional<int> code = waitForExit(game.pid, 60s);
        game.pid = -1;
        if (code != std::optional<int>(0)) {
            return std::nullopt;
        }
        const auto saved =
            nlohmann::json::parse(testing_support::readBytes(folder.configHome / "Tarnwick" / "settings.json"));
        const auto& times = saved.at("save").at("times");
        return times.empty() ? std::nullopt : std::optional<double>(times.at(0).get<double>());
    }

    GameFolder folder;
    RunningGame game;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(GameWithFocus, KeysAndClicksMeantForAnotherProgramDoNotPlay)
{
    const OtherWindow other(display);
    focusOn(display, other.id());
    clickAt(window, {400, 376}); // the click reaches the game's window, the keyboard is the other's
    EXPECT_FALSE(waitForColour(display, window, {155, 237}, menuButton, 2s)) << "a click chose \"play\"";
    focusOn(display, window);
    ASSERT_TRUE(openFirstLevel());

    // Red held and start tapped while the other program has the keyboard.
    focusOn(display, other.id());
    xdotool("keydown a");
    for (int i = 0; i < 8; ++i) {
        tap("space");
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_FALSE(levelEndShows(display, window, 2s)) << "keys typed into another program won the level";

    // The focus comes back with both still down: the start key was pressed
    // for the other program, red is simply held.
    xdotool("keydown space");
    focusOn(display, window);
    EXPECT_FALSE(levelEndShows(display, window, 3s)) << "a start key held from the other program started";
    xdotool("keyup space");
    std::this_thread::sleep_for(200ms);
    tap("space");
    EXPECT_TRUE(levelEndShows(display, window, 20s)) << "a fresh start with red held wins";
}

TEST_F(GameWithFocus, LosingTheFocusPausesARunningAttemptWithItsTimer)
{
    using Clock = std::chrono::steady_clock;
    ASSERT_TRUE(openFirstLevel());
    const OtherWindow other(display);

    focusOn(display, other.id());
    EXPECT_TRUE(keepsColour(display, window, pauseProbe, sky, 1s)) << "before its start the level stays as it is";
    focusOn(display, window);
    const auto started = Clock::now();
    tap("space"); // the attempt runs; the neutral ball rests beside the magnet
    std::this_thread::sleep_for(300ms);

    const auto away = Clock::now();
    focusOn(display, other.id());
    EXPECT_TRUE(waitForColour(display, window, pauseProbe, menuButton, 2s)) << "no pause screen";
    // Escape typed into the other program does not resume, nor one held
    // while the focus comes back.
    tap("Escape");
    EXPECT_TRUE(keepsColour(display, window, pauseProbe, menuButton, 1s)) << "resumed from another program";
    xdotool("keydown Escape");
    std::this_thread::sleep_for(1500ms);
    focusOn(display, window);
    EXPECT_TRUE(keepsColour(display, window, pauseProbe, menuButton, 1s)) << "resumed by a key held from elsewhere";
    xdotool("keyup Escape");
    std::this_thread::sleep_for(200ms);
    const auto resumed = Clock::now();
    tap("Escape");
    EXPECT_TRUE(waitForColour(display, window, pauseProbe, sky, 2s)) << "a fresh Escape resumes";

    xdotool("keydown a");
    ASSERT_TRUE(levelEndShows(display, window, 20s)) << "red pushes the ball to the goal";
    xdotool("keyup a");
    // Wall time while the attempt could run, the closing circle and the
    // probing included: the level's timer counts less than this unless it ran
    // on while the game was away.
    const std::chrono::duration<double> playing = (away - started) + (Clock::now() - resumed);
    const std::optional<double> time = firstLevelTimeAfterTheRun();
    ASSERT_TRUE(time.has_value()) << testing_support::readBytes(folder.dir / "real-stderr.txt");
    EXPECT_LT(*time, playing.count()) << "the timer ran on while the game was away for "
                                      << std::chrono::duration<double>(resumed - away).count() << " s";
}

TEST(Program, AWindowMadeAnewHidesTheSystemCursorAndKeepsTheFrameLimit)
{
    const GameFolder folder;
    // The virtual screen's size, its only fullscreen mode: fullscreen and back
    // leave every control where it was.
    writeSettings(folder.configHome, {1280, 1024});
    const auto countFile = folder.dir / "frames";
    const RunningGame game = folder.start(countingFrames(countFile));
    ASSERT_GT(game.pid, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window window = waitForWindow(display);
    ASSERT_NE(window, 0u) << "no window titled Tarnwick";
    const auto stop = [&] {
        XCloseDisplay(display);
        kill(game.pid, SIGKILL);
        waitpid(game.pid, nullptr, 0);
    };

    // Main menu "options", then the "fullscreen" box twice; the "show hints"
    // box above it shows that the options screen is drawn.
    const sf::Color box(29, 43, 83);
    const sf::Vector2i hintsBox(903, 121);
    const sf::Vector2i fullscreenBox(903, 154);
    if (!waitForColour(display, window, {480, 860}, box, 90s)) {
        stop();
        FAIL() << "the main menu did not show";
    }
    clickAt(window, {640, 860});
    for (const char* mode : {"fullscreen", "windowed"}) {
        if (!waitForColour(display, window, hintsBox, box, 30s)) {
            stop();
            FAIL() << "the options screen did not show before going " << mode;
        }
        clickAt(window, fullscreenBox);
        window = waitForWindow(display, window);
        if (window == 0) {
            stop();
            FAIL() << "no new window for going " << mode;
        }
    }
    if (!waitForColour(display, window, hintsBox, box, 30s)) {
        stop();
        FAIL() << "the options screen did not show in the last window";
    }

    // Made small (as a window manager may do), the window draws its frames
    // so fast that without the limit far more than 120 a second would show,
    // even on a busy machine.
    XResizeWindow(display, window, 320, 240);
    XSync(display, False);
    xdotool("mousemove --window " + std::to_string(window) + " 100 100");
    std::this_thread::sleep_for(500ms);
    const std::uint64_t before = framesShown(countFile);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);
    const std::uint64_t shown = framesShown(countFile) - before;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(shown, 0u) << "no frames counted";
    EXPECT_LE(static_cast<double>(shown) / seconds, 125.0) << shown << " frames in " << seconds << " s";
    EXPECT_TRUE(testing_support::pointerIsBlank(display)) << "the system cursor shows beside the drawn one";

    askToClose(display, window);
    XCloseDisplay(display);
    EXPECT_EQ(waitForExit(game.pid, 60s), std::optional<int>(0))
        << testing_support::readBytes(folder.dir / "real-stderr.txt");
}

TEST(Program, TwoCopiesOnOneSettingsFolderKeepBothPlayersTimes)
{
    const GameFolder folder;
    const auto otherWorkingDir = folder.dir / "run-b";
    std::filesystem::create_directories(otherWorkingDir);
    // Copy B has won card 16 in this run and not saved yet: it starts from a
    // file with that time, which is then put back as it was before, without
    // it, for copy A. B's window fills the screen below A's, away from where
    // A is clicked.
    std::vector<float> cardSixteen(16, 0.f);
    cardSixteen[15] = 42.5f;
    writeSettings(folder.configHome, {1280, 1024}, cardSixteen);
    const RunningGame copyB = startGame(otherWorkingDir, folder.dir / "real-stderr-b.txt", folder.configHome);
    ASSERT_GT(copyB.pid, 0);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window windowB = waitForWindow(display); // the settings are read before it opens
    writeSettings(folder.configHome, {800, 600});
    const RunningGame copyA = folder.start();
    ASSERT_GT(copyA.pid, 0);
    const Window windowA = windowB == 0 ? 0 : waitForWindow(display, windowB);
    const auto stop = [&] {
        XCloseDisplay(display);
        for (const pid_t pid : {copyA.pid, copyB.pid}) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    };
    if (windowA == 0 || windowB == 0) {
        stop();
        FAIL() << "not two windows titled Tarnwick";
    }

    // A wins card 1 and is closed, then B is closed.
    if (const std::string failed = winFirstCard(display, windowA); !failed.empty()) {
        stop();
        FAIL() << failed;
    }
    askToClose(display, windowA);
    XSync(display, False);
    EXPECT_EQ(waitForExit(copyA.pid, 60s), std::optional<int>(0));
    askToClose(display, windowB);
    XCloseDisplay(display);
    EXPECT_EQ(waitForExit(copyB.pid, 60s), std::optional<int>(0));

    const auto saved = nlohmann::json::parse(testing_support::readBytes(folder.settingsFile()));
    const auto& times = saved.at("save").at("times");
    ASSERT_EQ(times.size(), 16u) << saved.dump();
    EXPECT_GT(times.at(0).get<double>(), 0.0) << "copy A's time for card 1";
    EXPECT_EQ(times.at(15).get<double>(), 42.5) << "copy B's time for card 16";
    EXPECT_EQ(saved.at("video").at("resolution").at("x").get<unsigned>(), 1280u) << "B saved last: its settings";
}

TEST(Program, AnAssetThatFailsAtStartUpIsReportedWithTheTraceOfTheFailure)
{
    struct Case {
        const char* brokenFile; // under the assets folder; none: no assets at all
        const char* message;
        const char* placeInTrace; // a function on the way to the failure
    };
    const Case cases[] = {
        {nullptr, "Error message: Could not load font: ", "loadResources"},
        {"fonts/broken.ttf",
         "Error message: Could not load font: Could not load font from path '../assets/fonts/broken.ttf'",
         "fontLoader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const GameFolder folder(false);
        if (c.brokenFile != nullptr) {
            folder.dir.write(std::filesystem::path("assets") / c.brokenFile, "not what it claims to be");
        }
        const RunningGame game = folder.start();
        ASSERT_GT(game.pid, 0);
        EXPECT_EQ(waitForExit(game.pid, 60s), std::optional<int>(1));
        const std::string realErrors = testing_support::readBytes(game.errorOutput);
        // After the line about the missing settings file.
        const std::size_t message = realErrors.find(c.message);
        ASSERT_NE(message, std::string::npos) << realErrors;
        const std::size_t trace = realErrors.find("\n\nStacktrace: ", message);
        ASSERT_NE(trace, std::string::npos) << realErrors;
        EXPECT_NE(realErrors.find(c.placeInTrace, trace), std::string::npos) << realErrors;
    }
}

} // namespace
