#pragma once

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

// Pictures of level files for review, drawn without a display: the level as an
// attempt starts, one world pixel to one image pixel.
namespace level_picture {

// A level file drawn whole: the background repeated over it (the game keeps it
// still behind the moving camera), every cell of its first tile layer with
// the frame the game's clip cuts for its tile, both pictures of the look of
// its tileset reference (from the graphics folder beside the level folder),
// the ball's start, and the labels with the English texts in the game's pixel
// font, read from its glyph file. Throws when a file cannot be read or the
// game would not play the level.
sf::Image renderLevel(const std::filesystem::path& levelPath, const std::filesystem::path& glyphFile);

// Every pixel as a square of scale x scale pixels.
sf::Image scaledUp(const sf::Image& picture, unsigned scale);

} // namespace level_picture
