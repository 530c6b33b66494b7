#include "app/SettingsFile.hpp"

#include "app/AppDataFolder.hpp"
#include "app/SettingsJson.hpp"

#include <SFML/System/Err.hpp>

#include <exception>
#include <ostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Keeps a copy of an unusable settings file. Returns the text to add to the
// message: where the copy is, or why there is none.
std::string keepBrokenFile(const fs::path& relativePath)
{
    const fs::path file = getAppDataFolder() / relativePath;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        return {}; // nothing there to keep (first start)
    }
    const fs::path kept = fs::path(file).concat(".broken");
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        // A file that cannot even be read can still be moved aside.
        std::error_code renameError;
        fs::rename(file, kept, renameError);
        if (renameError) {
            return " (the file could not be kept: " + ec.message() + ")";
        }
    }
    return " (the file was kept as '" + kept.string() + "')";
}

} // namespace

std::string settingsToText(const Settings& settings)
{
    return nlohmann::json(settings).dump(4, ' ', false);
}

void saveSettings(const Settings& settings)
{
    writeAppDataFile(settingsFilePath, settingsToText(settings));
}

Settings loadSettings(const fs::path& relativePath)
{
    auto text = readAppDataFile(relativePath);
    if (!text) {
        const std::string kept = keepBrokenFile(relativePath);
        sf::err() << text.error().message << kept << std::endl;
        return Settings{};
    }
    try {
        Settings settings;
        from_json(nlohmann::json::parse(*text), settings);
        return settings;
    } catch (const std::exception& e) {
        const std::string kept = keepBrokenFile(relativePath);
        sf::err() << e.what() << kept << std::endl;
        return Settings{};
    }
}
