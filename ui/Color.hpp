#pragma once

#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// An RGBA colour that may also be "not set" (a theme's None, or a renderer
// property nobody gave a value).
class Color {
public:
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r_(red), g_(green), b_(blue), a_(alpha), set_(true)
    {
    }
    constexpr Color(const sf::Color& color) : Color(color.r, color.g, color.b, color.a) {}

    constexpr bool isSet() const { return set_; }
    constexpr std::uint8_t getRed() const { return r_; }
    constexpr std::uint8_t getGreen() const { return g_; }
    constexpr std::uint8_t getBlue() const { return b_; }
    constexpr std::uint8_t getAlpha() const { return a_; }

    // Unset colours draw as fully transparent.
    sf::Color toSf() const { return set_ ? sf::Color(r_, g_, b_, a_) : sf::Color::Transparent; }
    operator sf::Color() const { return toSf(); }

    constexpr bool operator==(const Color& other) const
    {
        if (!set_ || !other.set_) {
            return set_ == other.set_;
        }
        return r_ == other.r_ && g_ == other.g_ && b_ == other.b_ && a_ == other.a_;
    }

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", "rgb(r,g,b)", "rgba(r,g,b,a)",
    // a colour name or "None" (unset). Empty optional when the text is none of these.
    static std::optional<Color> parse(const std::string& text);

    static const Color Black;
    static const Color White;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Magenta;
    static const Color Cyan;
    static const Color Transparent;

private:
    std::uint8_t r_ = 0;
    std::uint8_t g_ = 0;
    std::uint8_t b_ = 0;
    std::uint8_t a_ = 0;
    bool set_ = false;
};

} // namespace ui
