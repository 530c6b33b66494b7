// Prints the facts of the level set that build_levels.py needs, as JSON, from
// the game's own tables: the builder compiles this program on every run, so
// the level catalogue is read by the compiler, with its comments, disabled
// regions and any spelling the compiler accepts, never by patterns.
//
//   {"cards": [{"position": 11, "pack": "grasslands", "tileset": "grass_tileset.png"}, ...],
//    "unofferedTileset": "grass_tileset.png"}
//
// Cards are listed in card order; a pack is named by the English text of its
// tab. It needs no library: build it with the catalogue and the UI texts,
//   g++ -std=c++23 -I. tools/levels/level-facts.cpp game/LevelCatalogue.cpp app/StringProvider.cpp
#include "app/StringProvider.hpp"
#include "game/LevelCatalogue.hpp"

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

namespace {

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

} // namespace

int main()
{
    const StringProvider english(Language::English);
    std::cout << "{\"cards\": [";
    for (std::size_t card = 0; card < cardCount; ++card) {
        std::cout << (card == 0 ? "\n" : ",\n") << "  {\"position\": " << levelOrder[card]
                  << ", \"pack\": " << quoted(english.get(packOfCard(card).caption))
                  << ", \"tileset\": " << quoted(lookOfCard(card).tileset) << "}";
    }
    std::cout << "\n], \"unofferedTileset\": " << quoted(unofferedLook.tileset) << "}\n";
    return std::cout.good() ? 0 : 1;
}
