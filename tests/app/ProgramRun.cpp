#include "support/TempDir.hpp"

#include <gtest/gtest.h>

// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

struct RunningGame {
    pid_t pid = -1;
    std::filesystem::path errorOutput;
};

// Starts the game in the folder, its real error output captured in a file
// and its settings kept in the given configuration folder.
RunningGame startGame(const std::filesystem::path& workingDir, const std::filesystem::path& errorFile,
                      const std::filesystem::path& configHome)
{
    RunningGame game{-1, errorFile};
    game.pid = fork();
    if (game.pid == 0) {
        if (chdir(workingDir.c_str()) != 0 || setenv("XDG_CONFIG_HOME", configHome.c_str(), 1) != 0) {
            _exit(127);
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

Window findWindow(Display* display, const std::string& title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                if (title == name) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        XFree(children);
    }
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

TEST(Program, OpensItsWindowWritesItsLogsAndEndsWhenClosed)
{
    const TempDir dir;
    const auto workingDir = dir / "run";
    std::filesystem::create_directories(workingDir);
    std::filesystem::create_directory_symlink(std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets", dir / "assets");
    const RunningGame game = startGame(workingDir, dir / "real-stderr.txt", dir / "config");
    ASSERT_GT(game.pid, 0);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window window = 0;
    for (int i = 0; i < 1000 && window == 0; ++i) {
        window = findWindow(display, "Tarnwick");
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_NE(window, 0u) << "no window titled Tarnwick";
    if (window != 0) {
        std::this_thread::sleep_for(300ms); // a few frames
        askToClose(display, window);
    }
    XCloseDisplay(display);

    const std::optional<int> code = waitForExit(game.pid, 60s);
    ASSERT_TRUE(code.has_value()) << "the game did not end after its window was closed";
    EXPECT_EQ(*code, 0) << testing_support::readBytes(game.errorOutput);
    EXPECT_TRUE(std::filesystem::is_regular_file(workingDir / "stdout.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(workingDir / "stderr.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "config" / "Tarnwick" / "settings.json"))
        << "a normal end saves the settings";
}

TEST(Program, WithoutAssetsEndsWithTheErrorOnTheRealErrorOutput)
{
    const TempDir dir;
    const auto workingDir = dir / "run";
    std::filesystem::create_directories(workingDir);
    const RunningGame game = startGame(workingDir, dir / "real-stderr.txt", dir / "config");
    ASSERT_GT(game.pid, 0);
    const std::optional<int> code = waitForExit(game.pid, 60s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
    const std::string realErrors = testing_support::readBytes(game.errorOutput);
    EXPECT_NE(realErrors.find("Could not load font: "), std::string::npos) << realErrors;
    EXPECT_EQ(testing_support::readBytes(workingDir / "stderr.txt").find("Could not load font"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "config" / "Tarnwick" / "settings.json"))
        << "a failed run saves nothing";
}

TEST(Program, StartsWhateverWindowSizeTheSettingsHold)
{
    // Each of these sizes stopped every start: an X error, a crash in the GL
    // driver, or no window and no message.
    for (const char* size : {R"("x": 0, "y": 600)", R"("x": 65536, "y": 600)", R"("x": 32767, "y": 32767)"}) {
        SCOPED_TRACE(size);
        const TempDir dir;
        const auto workingDir = dir / "run";
        std::filesystem::create_directories(workingDir);
        std::filesystem::create_directory_symlink(std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets",
                                                  dir / "assets");
        dir.write("config/Tarnwick/settings.json", std::string(R"({
            "audio": {"musicVolume": 50.0, "soundVolume": 50.0},
            "bindings": {"ingameBindings": [], "menuBindings": []},
            "features": {"showHints": true, "showInputSettings": false},
            "input": {"cursorSpeed": 500.0, "gamepadDeadzone": 10.0, "sameColorAttracts": false,
                      "touchControlsSize": 1.0},
            "save": {"times": [12.5]},
            "video": {"fullscreen": false, "resolution": {)") +
                                                       size + R"(}, "showFps": false, "uiScale": 1.0}})");
        const RunningGame game = startGame(workingDir, dir / "real-stderr.txt", dir / "config");
        ASSERT_GT(game.pid, 0);

        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        Window window = 0;
        for (int i = 0; i < 1000 && window == 0; ++i) {
            window = findWindow(display, "Tarnwick");
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_NE(window, 0u) << testing_support::readBytes(game.errorOutput);
        if (window != 0) {
            std::this_thread::sleep_for(300ms);
            askToClose(display, window);
        }
        XCloseDisplay(display);
        const std::optional<int> code = waitForExit(game.pid, 60s);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
        const std::string realErrors = testing_support::readBytes(game.errorOutput);
        EXPECT_NE(realErrors.find("in the settings cannot be made"), std::string::npos) << realErrors;
        // The best time survives the replaced size.
        EXPECT_NE(testing_support::readBytes(dir / "config" / "Tarnwick" / "settings.json").find("12.5"),
                  std::string::npos);
    }
}

} // namespace
