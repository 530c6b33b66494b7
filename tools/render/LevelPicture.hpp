#pragma once

#include "framework/Clip.hpp"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string_view>

struct MapData;

// Pictures of level files for review, drawn without a display: the level as an
// attempt starts, one world pixel to one image pixel.
namespace level_picture {

// A tileset as the game cuts it: frame tile::frameOf(id) of the clip is the
// picture of tile id.
struct Tileset {
    sf::Image image;
    zup::Clip clip;
};

// The pictures the game draws a level with whose tileset reference has this
// name without its extension ("metal_tileset"): the look's tileset with its
// ".clip", and its background, read from the graphics folder. Throws
// zup::Exception when a file cannot be read.
struct Look {
    Tileset tileset;
    sf::Image background;
};
Look loadLook(const std::filesystem::path& graphics, std::string_view tilesetStem);

// The background repeated over the whole level (the game keeps it still behind
// the moving camera) and over it every cell of the first tile layer with its
// tile's frame. Throws std::out_of_range for a tile the clip has no frame for.
sf::Image drawTiles(const MapData& data, const Look& look);

// A level file drawn whole: its tiles as drawTiles with the look of its
// tileset reference (pictures from the graphics folder beside the level
// folder), the ball's start, and the labels with the English texts in the
// game's pixel font, read from its glyph file. Throws when a file cannot be
// read or the game would not play the level.
sf::Image renderLevel(const std::filesystem::path& levelPath, const std::filesystem::path& glyphFile);

// Every pixel as a square of scale x scale pixels.
sf::Image scaledUp(const sf::Image& picture, unsigned scale);

} // namespace level_picture
