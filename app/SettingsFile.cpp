#include "app/SettingsFile.hpp"

#include "app/AppDataFolder.hpp"
#include "app/SettingsJson.hpp"

#include <SFML/System/Err.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads up to size bytes, fewer only at the end of the file; -1 on failure.
ssize_t readUpTo(int fd, char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, buffer + done, size - done);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        done += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(done);
}

bool copyBytes(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = readUpTo(from, buffer, sizeof buffer);
        if (count <= 0) {
            return count == 0;
        }
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = ::write(to, buffer + done, static_cast<std::size_t>(count - done));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += written;
        }
    }
}

// Whether two open regular files hold the same bytes.
bool sameBytes(int first, int second)
{
    struct stat firstInfo {};
    struct stat secondInfo {};
    if (::fstat(first, &firstInfo) != 0 || ::fstat(second, &secondInfo) != 0 || !S_ISREG(firstInfo.st_mode) ||
        !S_ISREG(secondInfo.st_mode) || firstInfo.st_size != secondInfo.st_size) {
        return false;
    }
    ::lseek(first, 0, SEEK_SET);
    ::lseek(second, 0, SEEK_SET);
    char firstBuffer[1 << 14];
    char secondBuffer[1 << 14];
    for (;;) {
        const ssize_t count = readUpTo(first, firstBuffer, sizeof firstBuffer);
        if (count < 0 || readUpTo(second, secondBuffer, sizeof secondBuffer) != count ||
            std::memcmp(firstBuffer, secondBuffer, static_cast<std::size_t>(count)) != 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
    }
}

// The names a kept copy may take, in order: ".broken", then ".broken.1" and on.
fs::path keptName(const fs::path& file, int number)
{
    fs::path kept = fs::path(file).concat(".broken");
    return number == 0 ? kept : kept.concat("." + std::to_string(number));
}

// What became of a settings file the game cannot use.
struct KeptFile {
    // Whether a save has something to tell: a copy was made or the file moved
    // aside now, or neither could be done. Not when there was nothing to keep,
    // or a copy of the same bytes was kept before.
    bool worthTelling = false;
    // The text to add to the message: where the file is kept, or why it is not.
    std::string note;
};

// Keeps a copy of an unusable settings file under a name that no earlier copy
// has: the first broken file may be the one that held the player's times. A
// plain file whose bytes an earlier copy holds already (kept at this start's
// load, or by another copy of the game sharing the folder) is not copied
// again. Never follows a link at the copy's name, and compares only with
// earlier copies that are plain files.
KeptFile keepBrokenFile(const fs::path& relativePath)
{
    constexpr int maxCopies = 1000;
    const fs::path file = getAppDataFolder() / relativePath;
    // Non-blocking, so that a FIFO opens without waiting for a writer.
    const int source = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0 && errno == ENOENT) {
        return {}; // nothing there to keep (first start, or a link to a file not made yet)
    }
    struct stat info {};
    const bool copy = source >= 0 && ::fstat(source, &info) == 0 && S_ISREG(info.st_mode);
    std::string failure = std::strerror(source < 0 ? errno : EINVAL);
    for (int number = 0; number < maxCopies; ++number) {
        const fs::path kept = keptName(file, number);
        if (copy) {
            struct stat keptInfo {};
            if (::lstat(kept.c_str(), &keptInfo) == 0 && S_ISREG(keptInfo.st_mode)) {
                const int earlier = ::open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                const bool same = earlier >= 0 && sameBytes(source, earlier);
                if (earlier >= 0) {
                    ::close(earlier);
                }
                if (same) {
                    ::close(source);
                    return {false, " (the file is kept as '" + kept.string() + "')"};
                }
            }
            const int target = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (target < 0 && errno == EEXIST) {
                continue;
            }
            if (target < 0) {
                failure = std::strerror(errno);
                break;
            }
            ::lseek(source, 0, SEEK_SET);
            const bool copied = copyBytes(source, target);
            const int copyError = errno;
            ::close(target);
            if (copied) {
                ::close(source);
                return {true, " (the file was kept as '" + kept.string() + "')"};
            }
            ::unlink(kept.c_str());
            failure = std::strerror(copyError);
            break;
        }
        // Not a file that can be read (a folder, a FIFO, an unreadable
        // file): moved aside whole, so that the next save can take its place.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) {
            if (source >= 0) {
                ::close(source);
            }
            return {true, " (the file was moved aside as '" + kept.string() + "')"};
        }
        if (errno != EEXIST) {
            failure = std::strerror(errno);
            break;
        }
    }
    if (source >= 0) {
        ::close(source);
    }
    return {true, " (the file could not be kept: " + failure + ")"};
}

// One line for each value of the file that cannot be read; the first tells
// where the file is kept.
void reportUnreadableValues(const std::vector<UnreadableSetting>& unreadable, const std::string& note)
{
    for (std::size_t i = 0; i < unreadable.size(); ++i) {
        sf::err() << "The settings value " << unreadable[i].key << " cannot be read (" << unreadable[i].reason
                  << "); it reads as its default" << (i == 0 ? note : "") << std::endl;
    }
}

// Values that the file can hold but the game cannot use are replaced, each
// with one line: a window size no window can have would stop every start, and
// a UI scale outside the options' range can leave menus without buttons.
void checkWindowSize(VideoSettings& video, sf::Vector2u largestWindow)
{
    const sf::Vector2u size = video.resolution;
    if (size.x >= 1 && size.y >= 1 && size.x <= largestWindow.x && size.y <= largestWindow.y) {
        return;
    }
    video.resolution = desktopResolution();
    sf::err() << "The window size " << size.x << "x" << size.y << " in the settings cannot be made (largest "
              << largestWindow.x << "x" << largestWindow.y << "); using the desktop size " << video.resolution.x << "x"
              << video.resolution.y << std::endl;
}

void keepInRange(float& value, const Range& range, float fallback, const char* name)
{
    const float before = value;
    if (std::isnan(value)) {
        value = fallback;
    } else {
        value = std::clamp(value, range.lowest, range.highest);
    }
    if (!(value == before)) {
        sf::err() << "The " << name << " " << before << " in the settings is outside " << range.lowest << " to "
                  << range.highest << "; using " << value << std::endl;
    }
}

void checkBestTimes(std::vector<float>& times)
{
    std::string cleared;
    for (std::size_t level = 0; level < times.size(); ++level) {
        const float time = times[level];
        if (time == 0.f || (time > 0.f && time <= maxBestTime)) {
            continue;
        }
        cleared += (cleared.empty() ? "" : ", ") + std::to_string(level) + " (" + fmt::format("{}", time) + ")";
        times[level] = 0.f;
    }
    if (!cleared.empty()) {
        sf::err() << "Best times in the settings that are no time the game can show were cleared, by level index: "
                  << cleared << std::endl;
    }
}

void keepUsableValues(Settings& settings, sf::Vector2u largestWindow)
{
    const Settings defaults;
    checkWindowSize(settings.video, largestWindow);
    keepInRange(settings.video.uiScale, uiScaleRange, defaults.video.uiScale, "UI scale");
    keepInRange(settings.audio.musicVolume, volumeRange, defaults.audio.musicVolume, "music volume");
    keepInRange(settings.audio.soundVolume, volumeRange, defaults.audio.soundVolume, "sound volume");
    keepInRange(settings.input.cursorSpeed, cursorSpeedRange, defaults.input.cursorSpeed, "cursor speed");
    checkBestTimes(settings.save.times);
}

// The best times of the settings file as it is now, read as loading reads
// them: a time that cannot be read is no time, and the rest of the file does
// not matter here (every other value is the saving copy's). A file that cannot
// be read at all gives none, and is kept aside as loading keeps it; the line
// and the copy come once, so the file that this start loaded, kept then, is
// neither copied nor told again. What is no file at all (nothing there, a
// folder, a FIFO) holds no times.
std::optional<std::vector<float>> storedBestTimes(const zup::Expected<std::string>& stored)
{
    const auto keep = [](const std::string& message) {
        const KeptFile kept = keepBrokenFile(settingsFilePath);
        if (kept.worthTelling) {
            sf::err() << message << kept.note << std::endl;
        }
    };
    if (!stored) {
        std::error_code ec;
        if (fs::is_regular_file(getAppDataFolder() / settingsFilePath, ec)) {
            keep(stored.error().message);
        }
        return std::nullopt;
    }
    try {
        Settings settings;
        readSettings(nlohmann::json::parse(*stored), settings);
        return std::move(settings.save.times);
    } catch (const std::exception& e) {
        keep(e.what());
        return std::nullopt;
    }
}

// A best time only ever improves, whichever copy of the game won it: per level
// the better of the two, 0 meaning none. Stored values that are no time are
// left out, as loading would clear them.
std::vector<float> betterTimes(std::vector<float> times, const std::vector<float>& stored)
{
    for (std::size_t level = 0; level < stored.size(); ++level) {
        const float time = stored[level];
        if (!(time > 0.f && time <= maxBestTime)) {
            continue;
        }
        if (level >= times.size()) {
            times.resize(level + 1, 0.f);
        }
        if (times[level] == 0.f || time < times[level]) {
            times[level] = time;
        }
    }
    return times;
}

} // namespace

std::string settingsToText(const Settings& settings)
{
    return nlohmann::json(settings).dump(4, ' ', false);
}

void saveSettings(const Settings& settings)
{
    // Another copy of the game may have saved times of its own since this one
    // loaded the file: they are kept beside this copy's. Every other value is
    // this copy's.
    updateAppDataFile(settingsFilePath, [&](const zup::Expected<std::string>& stored) {
        const std::optional<std::vector<float>> storedTimes = storedBestTimes(stored);
        if (!storedTimes) {
            return settingsToText(settings);
        }
        Settings saved = settings;
        saved.save.times = betterTimes(std::move(saved.save.times), *storedTimes);
        return settingsToText(saved);
    });
}

Settings loadSettings(const fs::path& relativePath, sf::Vector2u largestWindow)
{
    removeStaleTemporaryFiles(relativePath);
    const auto text = readAppDataFile(relativePath);
    if (!text) {
        const KeptFile kept = keepBrokenFile(relativePath);
        sf::err() << text.error().message << kept.note << std::endl;
        return Settings{};
    }
    Settings settings;
    std::vector<UnreadableSetting> unreadable;
    try {
        unreadable = readSettings(nlohmann::json::parse(*text), settings);
    } catch (const std::exception& e) {
        const KeptFile kept = keepBrokenFile(relativePath);
        sf::err() << e.what() << kept.note << std::endl;
        return Settings{};
    }
    if (!unreadable.empty()) {
        // The next save writes the defaults in their place: the file as it was
        // stays for the player to look at.
        reportUnreadableValues(unreadable, keepBrokenFile(relativePath).note);
    }
    keepUsableValues(settings, largestWindow);
    return settings;
}
