#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace zup {

// The frame rectangles of one animation or tileset inside a texture, in
// playing order (row by row).
struct Clip {
    std::vector<sf::IntRect> frames;
    sf::Vector2u frameSize;
    sf::Vector2u frameSpacing;

    // More frames than this would not fit in memory anyway; a layout that
    // asks for more throws std::length_error instead of exhausting it.
    static constexpr std::size_t maxFrames = std::size_t{1} << 24;

    // Lays the frames out afresh inside the boundaries. A frame count of 0
    // takes every frame that fits; asking for more than fit writes a warning
    // to the standard error stream and takes what fits.
    void init(const sf::Vector2u& frameSize, const sf::IntRect& boundaries, std::size_t frameCount,
              const sf::Vector2u& frameSpacing);
};

// "[x, y]"
std::string vectorToString(const sf::Vector2i& vector);
std::string vectorToString(const sf::Vector2u& vector);

} // namespace zup
