#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace testing_support {

// The whole picture as an area.
inline sf::IntRect whole(const sf::Image& picture)
{
    return {0, 0, static_cast<int>(picture.getSize().x), static_cast<int>(picture.getSize().y)};
}

// How many pixels of the picture inside the area have exactly the colour.
inline int countColour(const sf::Image& picture, sf::Color colour, const sf::IntRect& area)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            count += picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace testing_support
