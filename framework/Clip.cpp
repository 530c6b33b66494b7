#include "framework/Clip.hpp"

#include <cstdint>
#include <iostream>
#include <stdexcept>

namespace zup {

namespace {

// How many frames of the given size fit side by side in the given length,
// with a gap between neighbours but none after the last.
std::uint64_t fittingCount(std::int64_t length, std::uint32_t frame, std::uint32_t gap)
{
    const std::uint64_t step = std::uint64_t{frame} + gap;
    if (length < std::int64_t{frame} || step == 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(length - std::int64_t{frame}) / step + 1;
}

} // namespace

void Clip::init(const sf::Vector2u& size, const sf::IntRect& boundaries, std::size_t frameCount,
                const sf::Vector2u& spacing)
{
    const std::uint64_t columns = fittingCount(boundaries.width, size.x, spacing.x);
    const std::uint64_t rows = fittingCount(boundaries.height, size.y, spacing.y);
    // Both factors stay below 2^32, so the product cannot overflow.
    const std::uint64_t available = columns * rows;

    if (frameCount > available) {
        const std::string warning = "zup::Clip::init called with frame count '" + std::to_string(frameCount) +
                                    "', but only '" + std::to_string(available) +
                                    "' frames are available given frameSize " + vectorToString(size) +
                                    ", boundaries [" + vectorToString(sf::Vector2i(boundaries.left, boundaries.top)) +
                                    ", " + vectorToString(sf::Vector2i(boundaries.width, boundaries.height)) +
                                    "] and  frameSpacing " + vectorToString(spacing) + "\n";
        std::cerr << warning;
    }

    const std::uint64_t count = (frameCount != 0 && frameCount <= available) ? frameCount : available;
    if (count > maxFrames) {
        throw std::length_error("zup::Clip::init: " + std::to_string(count) + " frames are more than the " +
                                std::to_string(maxFrames) + " a clip can hold");
    }

    frames.clear();
    frames.reserve(static_cast<std::size_t>(count));
    frameSize = size;

    // Positions are worked out in 64 bits and then taken as 32-bit values, so
    // boundaries near the end of the int range wrap instead of overflowing.
    const std::int64_t stepX = std::int64_t{size.x} + spacing.x;
    const std::int64_t stepY = std::int64_t{size.y} + spacing.y;
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    for (std::uint64_t row = 0; row < rows && frames.size() < count; ++row) {
        const auto top = static_cast<int>(boundaries.top + static_cast<std::int64_t>(row) * stepY);
        for (std::uint64_t column = 0; column < columns && frames.size() < count; ++column) {
            const auto left = static_cast<int>(boundaries.left + static_cast<std::int64_t>(column) * stepX);
            frames.emplace_back(left, top, width, height);
        }
    }

    frameSpacing = spacing;
}

std::string vectorToString(const sf::Vector2i& vector)
{
    return "[" + std::to_string(vector.x) + ", " + std::to_string(vector.y) + "]";
}

std::string vectorToString(const sf::Vector2u& vector)
{
    return "[" + std::to_string(vector.x) + ", " + std::to_string(vector.y) + "]";
}

} // namespace zup
