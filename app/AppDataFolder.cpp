#include "app/AppDataFolder.hpp"

#include "framework/FileReading.hpp"

#include <SFML/System/Err.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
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

} // namespace

fs::path getAppDataFolder()
{
    return configHome() / folderName;
}

zup::Expected<std::string> readAppDataFile(const fs::path& relativePath)
{
    return zup::readWholeFile(getAppDataFolder() / relativePath);
}

void writeAppDataFile(const fs::path& relativePath, const std::string& text)
{
    const fs::path folder = getAppDataFolder();
    if (!fs::exists(folder)) {
        if (folder.has_parent_path()) {
            createPrivateFolders(folder.parent_path());
        }
        fs::create_directory(folder);
    }

    // Write a temporary file beside the target and move it over the old one
    // only once it is complete and on the disk: a crash or a full disk leaves
    // the previous file untouched.
    const fs::path target = folder / relativePath;
    std::string temporary = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reportWriteFailure(target, errno);
        return;
    }
    int error = 0;
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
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
