// How long the game takes from process start to the main menu's first frame,
// against two floors: a minimal SFML program that opens the same window, loads
// the same files into the same kinds of SFML objects and shows one frame
// (bench_startup_floor, the main figure), and only reading and decoding the
// files without a window (the second figure).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_startup ASSETS_DIR
//
// Each measurement runs in a fresh process (this program runs itself and the
// floor program), so all three pay process start and start from the same
// state of the file cache after a warm-up round. The three take turns, round
// by round, so that a change in the load of a shared machine falls on each.
#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "app/X11Display.hpp"
#include "bench/support/ProcessClock.hpp"
#include "framework/App.hpp"
#include "framework/Error.hpp"
#include "framework/FileReading.hpp"
#include "framework/HeapReuse.hpp"
#include "framework/Window.hpp"
#include "screens/AppStateMainMenu.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempDir.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bench::peakMegabytes;
using bench::secondsSinceProcessStart;

// A run that cannot measure says why on one line of its output, for the
// parent to report; its error output goes nowhere (see runProgram).
int failed(const std::string& why)
{
    std::printf("failed: %s\n", why.c_str());
    return 1;
}

// Only what decoding the files costs: images, fonts, sounds and JSON.
int decodeOnly(const fs::path& assets)
{
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path& path = entry.path();
        const std::string extension = path.extension().string();
        bool loaded = true;
        if (extension == ".png") {
            sf::Image image;
            sf::Image second; // the game keeps two copies of each picture
            loaded = image.loadFromFile(path.string()) && second.loadFromFile(path.string());
        } else if (extension == ".ttf") {
            sf::Font font;
            sf::Font second;
            loaded = font.loadFromFile(path.string()) && second.loadFromFile(path.string());
        } else if (extension == ".wav") {
            sf::SoundBuffer sound;
            loaded = sound.loadFromFile(path.string());
        } else if (extension == ".json" || extension == ".anim" || extension == ".clip") {
            const auto text = zup::readWholeFile(path);
            if (!text) {
                return failed(text.error().message);
            }
            const nlohmann::json parsed = nlohmann::json::parse(*text);
            (void)parsed;
        } else {
            continue;
        }
        if (!loaded) {
            return failed("could not load '" + path.string() + "'");
        }
        ++files;
    }
    std::printf("%.4f %.1f %zu\n", secondsSinceProcessStart(), peakMegabytes(), files);
    std::fflush(stdout);
    return 0;
}

// What the game does up to its first frame shown, the way its entry starts
// it: the settings (none yet, so the defaults: fullscreen at the desktop
// size), the window, the App, the Gui with every asset, the hidden cursor and
// the main menu with its music; the menu pops itself once its first frame has
// been shown.
int startUp(const fs::path& assets)
{
    testing_support::TempDir dir(true);
    const testing_support::ScopedEnv configHome("XDG_CONFIG_HOME", dir.path().c_str());
    Settings settings = loadSettings(settingsFilePath);
    // From before the window is made: making it loads the GL driver.
    const double beforeWindow = secondsSinceProcessStart();
    zup::Window window;
    window.open(settings.video.resolution, "Tarnwick", settings.video.fullscreen);
    const double windowSeconds = secondsSinceProcessStart() - beforeWindow;
    double seconds = 0;
    {
        zup::App app(window);
        Gui gui(window, assets, Language::English, settings);
        window.setMouseCursorVisible(false);
        app.pushState<AppStateMainMenu>(gui, settings);
        app.popState("");
        app.run();
        seconds = secondsSinceProcessStart();
    }
    std::printf("%.4f %.1f %.4f\n", seconds, peakMegabytes(), windowSeconds);
    std::fflush(stdout);
    return 0;
}

struct Sample {
    double seconds = 0;
    double megabytes = 0;
    double windowSeconds = 0;
};

// One run of a program: its figures, or why it gave none.
struct Run {
    Sample sample;
    std::string failure;
};

// Runs the program to its end with its output read through a pipe and its
// error output dropped, so that a failing run adds nothing to ours but the
// one line it reports.
Run runProgram(const std::vector<std::string>& command)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {{}, std::strerror(errno)};
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[1]);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(pipeEnds[0]);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t length = 0;
    while ((length = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(length));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return {{}, "could not be started"};
    }
    const std::string firstLine = output.substr(0, output.find('\n'));
    Run run;
    if (WIFSIGNALED(status)) {
        run.failure = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    } else if (WEXITSTATUS(status) == 127) {
        run.failure = "could not start '" + command[0] + "'";
    } else if (WEXITSTATUS(status) != 0) {
        run.failure = firstLine.starts_with("failed: ") ? firstLine.substr(8)
                                                        : "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (std::sscanf(firstLine.c_str(), "%lf %lf %lf", &run.sample.seconds, &run.sample.megabytes,
                           &run.sample.windowSeconds) != 3) {
        run.failure = "printed no time";
    }
    return run;
}

// One of the programs measured, and its best run so far.
struct Subject {
    const char* name;
    std::vector<std::string> command;
    Sample best{1e9, 0, 0};
};

// Why the folder cannot be the game's assets, or nothing.
std::string assetsProblem(const fs::path& assets)
{
    std::error_code error;
    if (!fs::exists(assets, error)) {
        return "no such folder: '" + assets.string() + "'";
    }
    if (!fs::is_directory(assets, error)) {
        return "not a folder: '" + assets.string() + "'";
    }
    for (const char* folder : {"fonts", "graphics", "sounds", "levels", "music", "ui-themes"}) {
        if (!fs::is_directory(assets / folder, error)) {
            return "'" + assets.string() + "' holds no game assets: it has no " + folder + " folder";
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    zup::keepFreedHeapForReuse(); // as the game runs
    try {
        if (argc == 3 && std::strcmp(argv[1], "--decode") == 0) {
            return decodeOnly(argv[2]);
        }
        if (argc == 3 && std::strcmp(argv[1], "--start") == 0) {
            return startUp(argv[2]);
        }
    } catch (const zup::Exception& e) {
        return failed(e.message());
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR (needs a display)\n", argv[0]);
        return 2;
    }
    if (const std::string problem = assetsProblem(argv[1]); !problem.empty()) {
        std::fprintf(stderr, "bench_startup: %s\n", problem.c_str());
        return 2;
    }
    // The connection stays open until we end: an X server resets when its
    // last client leaves (Xvfb does by default), and a run that starts during
    // the reset cannot open its window.
    if (!x11::isDisplayReachable()) {
        std::fprintf(stderr, "bench_startup: no display to open the windows on (run it under xvfb-run)\n");
        return 1;
    }
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    const std::string assets = fs::absolute(argv[1], error).string();
    const std::string self = exe.string();
    const std::string floor = (exe.parent_path() / "bench_startup_floor").string();

    constexpr int rounds = 5;
    Subject game{"the game's start-up", {self, "--start", assets}};
    Subject sfmlFloor{"the SFML floor", {floor, assets}};
    Subject decode{"the decode-only floor", {self, "--decode", assets}};
    // Round 0 warms the file cache and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        for (Subject* subject : {&game, &sfmlFloor, &decode}) {
            const Run run = runProgram(subject->command);
            if (!run.failure.empty()) {
                std::fprintf(stderr, "bench_startup: %s failed: %s\n", subject->name, run.failure.c_str());
                return 1;
            }
            if (round > 0 && run.sample.seconds < subject->best.seconds) {
                subject->best = run.sample;
            }
        }
    }
    const Sample& start = game.best;
    std::printf("start to main menu: %7.1f ms (peak %.1f MB; opening the window and its GL context %.1f ms)\n",
                start.seconds * 1000, start.megabytes, start.windowSeconds * 1000);
    std::printf("SFML floor:         %7.1f ms (peak %.1f MB; opening the window and its GL context %.1f ms)\n",
                sfmlFloor.best.seconds * 1000, sfmlFloor.best.megabytes, sfmlFloor.best.windowSeconds * 1000);
    std::printf("decode only:        %7.1f ms (peak %.1f MB)\n", decode.best.seconds * 1000, decode.best.megabytes);
    std::printf("game vs SFML floor:  %6.2f x (best of %d each, taking turns)\n",
                start.seconds / sfmlFloor.best.seconds, rounds);
    std::printf("game vs decode only: %6.2f x\n", start.seconds / decode.best.seconds);
    return 0;
}
