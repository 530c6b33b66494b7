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

    // Far more frames than any sheet of the game holds (a tileset of 48, a
    // ball of 8), and few enough that building the clip, and anything made
    // per frame, stays quick; a layout that asks for more throws
    // std::length_error.
    static constexpr std::size_t maxFrames = 4096;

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
