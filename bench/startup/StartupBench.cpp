// How long the game takes from process start to the main menu's first frame,
// against the time it takes only to read and decode the same asset files.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_startup ASSETS_DIR
//
// Each measurement runs in a fresh process (this program runs itself), so
// both start from the same state of the file cache after a warm-up run.
#include "app/Gui.hpp"
#include "app/Settings.hpp"
#include "app/SettingsFile.hpp"
#include "framework/App.hpp"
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

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Seconds since this process was started by the kernel.
double secondsSinceProcessStart()
{
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    char buffer[2048] = {};
    const std::size_t length = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[length] = '\0';
    // Field 22 (starttime, in clock ticks since boot) comes after the
    // command name in parentheses.
    const char* field = std::strrchr(buffer, ')');
    unsigned long long startTicks = 0;
    for (int i = 0; i < 20 && field != nullptr; ++i) {
        field = std::strchr(field + 1, ' ');
    }
    if (field != nullptr) {
        startTicks = std::strtoull(field + 1, nullptr, 10);
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Only what decoding the files costs: images, fonts, sounds and JSON.
int decodeOnly(const fs::path& assets)
{
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path& path = entry.path();
        const std::string extension = path.extension().string();
        if (extension == ".png") {
            sf::Image image;
            image.loadFromFile(path.string());
            sf::Image second; // the game keeps two copies of each picture
            second.loadFromFile(path.string());
        } else if (extension == ".ttf") {
            sf::Font font;
            font.loadFromFile(path.string());
            sf::Font second;
            second.loadFromFile(path.string());
        } else if (extension == ".wav") {
            sf::SoundBuffer sound;
            sound.loadFromFile(path.string());
        } else if (extension == ".json" || extension == ".anim" || extension == ".clip") {
            const nlohmann::json parsed = nlohmann::json::parse(zup::readWholeFile(path).value());
            (void)parsed;
        } else {
            continue;
        }
        ++files;
    }
    std::printf("%.4f %.1f %zu\n", secondsSinceProcessStart(), peakMegabytes(), files);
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
    std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
    (void)quiet;
    Settings settings = loadSettings(settingsFilePath);
    zup::Window window;
    const double beforeWindow = secondsSinceProcessStart();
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
    return 0;
}

struct Sample {
    double seconds = 0;
    double megabytes = 0;
    double windowSeconds = 0;
};

Sample runSelf(const char* self, const char* mode, const char* assets)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        execl(self, self, mode, assets, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char text[256] = {};
    const ssize_t length = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    waitpid(pid, nullptr, 0);
    Sample sample;
    if (length > 0) {
        std::sscanf(text, "%lf %lf %lf", &sample.seconds, &sample.megabytes, &sample.windowSeconds);
    }
    return sample;
}

Sample best(const char* self, const char* mode, const char* assets)
{
    Sample result{1e9, 0};
    for (int i = 0; i < 5; ++i) {
        const Sample s = runSelf(self, mode, assets);
        if (s.seconds < result.seconds) {
            result = s;
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    zup::keepFreedHeapForReuse(); // as the game runs
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0) {
        return decodeOnly(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) {
        return startUp(argv[2]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR (needs a display)\n", argv[0]);
        return 2;
    }
    const char* self = "/proc/self/exe";
    const std::string exe = fs::read_symlink(self).string();
    const std::string assets = fs::absolute(argv[1]).string();
    runSelf(exe.c_str(), "--start", assets.c_str()); // warm the file cache
    const Sample decode = best(exe.c_str(), "--decode", assets.c_str());
    const Sample start = best(exe.c_str(), "--start", assets.c_str());
    std::printf("decode only:        %7.1f ms (peak %.1f MB)\n", decode.seconds * 1000, decode.megabytes);
    std::printf("start to main menu: %7.1f ms (peak %.1f MB)\n", start.seconds * 1000, start.megabytes);
    std::printf("  of which opening the window and its GL context: %.1f ms\n", start.windowSeconds * 1000);
    std::printf("ratio:              %7.2f x (best of 5 each)\n", start.seconds / decode.seconds);
    std::printf("ratio without the window: %.2f x\n", (start.seconds - start.windowSeconds) / decode.seconds);
    return 0;
}
