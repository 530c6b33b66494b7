#include "app/AppDataFolder.hpp"

#include "framework/FileReading.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* folderName = "Tarnwick";

// XDG rules: an unset, empty or relative value does not count.
fs::path absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path configHome()
{
    if (fs::path xdg = absoluteFromEnvironment("XDG_CONFIG_HOME"); !xdg.empty()) {
        return xdg;
    }
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".config";
    }
    return {};
}

[[noreturn]] void throwSystemError(const char* what, const fs::path& path, int error)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Creates the missing folders of the configuration home, private to the user
// as the XDG rules ask.
void createPrivateFolders(const fs::path& folder)
{
    if (folder.empty() || fs::exists(folder)) {
        return;
    }
    createPrivateFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throwSystemError("Cannot create the configuration folder", folder, errno);
    }
}

bool writeAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

void reportWriteFailure(const fs::path& file, int error)
{
    sf::err() << "Could not write file '" << file.string() << "': " << std::strerror(error) << std::endl;
}

// Saves write "<name>.XXXXXX.tmp" beside the file they replace; a save that
// was killed leaves one behind.
constexpr const char* temporarySuffix = ".tmp";
constexpr std::size_t temporaryRandomLength = 6;

std::string temporaryPattern(const fs::path& target)
{
    return (target.parent_path() /
            (target.filename().string() + "." + std::string(temporaryRandomLength, 'X') + temporarySuffix))
        .string();
}

bool isTemporaryOf(const std::string& name, const std::string& targetName)
{
    const std::string suffix = temporarySuffix;
    const std::size_t expected = targetName.size() + 1 + temporaryRandomLength + suffix.size();
    if (name.size() != expected || !name.starts_with(targetName + ".") || !name.ends_with(suffix)) {
        return false;
    }
    const std::string random = name.substr(targetName.size() + 1, temporaryRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A link in place of the file is followed, so that a settings file kept
// elsewhere (in a dotfiles folder, say) goes on receiving the saves instead of
// being replaced by a plain file. Relative links count from their own folder.
fs::path resolveLinks(fs::path path)
{
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return path;
        }
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path; // a loop: the write below reports it
}

// Removes the temporary files of earlier saves of one file. A save still
// running holds a lock on its temporary file, so another instance of the game
// starting meanwhile leaves it alone.
void removeTemporaryFilesOf(const fs::path& target)
{
    const std::string targetName = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!isTemporaryOf(path.filename().string(), targetName)) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

// Held by a save from reading the file to replacing it, so that two copies of
// the game saving into one folder take turns. A lock that does not come within
// a few seconds (a copy stopped half-way through its save) or at all (a file
// system without locks) is done without: the save goes on as if alone.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        using namespace std::chrono_literals;
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
                ::close(fd_);
                fd_ = -1;
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

private:
    int fd_;
};

} // namespace

fs::path getAppDataFolder()
{
    return configHome() / folderName;
}

zup::Expected<std::string> readAppDataFile(const fs::path& relativePath)
{
    return zup::readWholeFile(getAppDataFolder() / relativePath);
}

void removeStaleTemporaryFiles(const fs::path& relativePath)
{
    const fs::path file = getAppDataFolder() / relativePath;
    removeTemporaryFilesOf(file);
    const fs::path resolved = resolveLinks(file);
    if (resolved.parent_path() != file.parent_path()) {
        removeTemporaryFilesOf(resolved);
    }
}

void writeAppDataFile(const fs::path& relativePath, const std::string& text)
{
    updateAppDataFile(relativePath, [&](const zup::Expected<std::string>&) { return text; });
}

void updateAppDataFile(const fs::path& relativePath,
                       const std::function<std::string(const zup::Expected<std::string>& present)>& makeText)
{
    const fs::path folder = getAppDataFolder();
    try {
        if (!fs::exists(folder)) {
            if (folder.has_parent_path()) {
                createPrivateFolders(folder.parent_path());
            }
            fs::create_directory(folder);
        }
    } catch (const fs::filesystem_error& e) {
        // Like any other failed write: the game goes on with what it holds in
        // memory, and the next save tries again.
        sf::err() << "Could not write file '" << (folder / relativePath).string() << "': " << e.what() << std::endl;
        return;
    }

    const FolderLock lock(folder);
    const std::string text = makeText(readAppDataFile(relativePath));

    // Write a temporary file beside the target and move it over the old one
    // only once it is complete and on the disk: a crash or a full disk leaves
    // the previous file untouched.
    const fs::path target = resolveLinks(folder / relativePath);
    std::string temporary = temporaryPattern(target);
    const int fd = ::mkstemps(temporary.data(), static_cast<int>(std::strlen(temporarySuffix)));
    if (fd < 0) {
        reportWriteFailure(target, errno);
        return;
    }
    // Held until the file is renamed or removed: start-up clears only
    // temporary files that no save is writing.
    ::flock(fd, LOCK_EX);
    int error = 0;
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        reportWriteFailure(target, error);
        return;
    }
    // Make the rename itself durable.
    const int folderFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}
