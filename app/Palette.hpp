#pragma once

#include "ui/Color.hpp"

#include <cstdint>

// The game's colours, taken from the PICO-8 palette its pictures use, plus the
// ball's polarity rings. ui::Color converts to sf::Color where SFML draws.
namespace palette {

inline constexpr ui::Color white(255, 241, 232);
inline constexpr ui::Color yellow(255, 236, 39);
inline constexpr ui::Color orange(255, 163, 0);
inline constexpr ui::Color darkPurple(126, 37, 83);
inline constexpr ui::Color red(255, 0, 77);
inline constexpr ui::Color darkGrey(95, 87, 79);

// The rings around a magnetized ball.
inline constexpr ui::Color ringRed(255, 0, 0);
inline constexpr ui::Color ringBlue(0, 0, 255);

// `colour` with its opacity replaced.
constexpr ui::Color withAlpha(const ui::Color& colour, std::uint8_t alpha)
{
    return ui::Color(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

} // namespace palette
