#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <filesystem>
#include <string>

namespace testing_support {

// Where tests leave pictures for a person to look at: one folder under the
// build folder.
inline std::filesystem::path screenshotFolder()
{
    const auto folder = std::filesystem::path(TARNWICK_BINARY_DIR) / "test-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Saves the picture under `name` in the screenshot folder; false if it could not.
inline bool saveScreenshot(const sf::Image& image, const std::string& name)
{
    return image.saveToFile((screenshotFolder() / name).string());
}

// What the window holds now, before it is displayed.
inline sf::Image capture(const sf::RenderWindow& window)
{
    sf::Texture shot;
    if (!shot.create(window.getSize().x, window.getSize().y)) {
        return {};
    }
    shot.update(window);
    return shot.copyToImage();
}

} // namespace testing_support
