#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

using UIntRect = sf::Rect<unsigned>;

// A picture for widget backgrounds. The pixels are kept in memory and sent to
// the graphics card only when the texture is first drawn, so textures (theme
// textures included) can be loaded without a display. Copies share the pixels.
class Texture {
public:
    Texture() = default;
    // From an image file; the part rectangle (empty: the whole image) is cut
    // out, and a middle rectangle (relative to the part) turns on nine-slicing.
    // Throws std::runtime_error when the file cannot be loaded.
    Texture(const std::string& path, const UIntRect& partRect = {}, const UIntRect& middleRect = {},
            bool smooth = getDefaultSmooth());
    Texture(const char* path, const UIntRect& partRect = {}, const UIntRect& middleRect = {},
            bool smooth = getDefaultSmooth());
    // A copy of an SFML texture's pixels (needs the display that texture lives on).
    explicit Texture(const sf::Texture& texture, const UIntRect& partRect = {}, const UIntRect& middleRect = {});

    // The same as the constructors, for code that fills an existing texture.
    void load(const std::string& path, const UIntRect& partRect = {}, const UIntRect& middleRect = {},
              bool smooth = getDefaultSmooth())
    {
        *this = Texture(path, partRect, middleRect, smooth);
    }
    void load(const sf::Texture& texture, const UIntRect& partRect = {}, const UIntRect& middleRect = {})
    {
        *this = Texture(texture, partRect, middleRect);
    }

    // From RGBA pixels (4 bytes each, rows top to bottom) of an image of the given size.
    bool loadFromPixelData(sf::Vector2u size, const std::uint8_t* pixels, const UIntRect& partRect = {},
                           const UIntRect& middleRect = {}, bool smooth = getDefaultSmooth());

    // Smoothing of every texture made after the call (theme textures included).
    static void setDefaultSmooth(bool smooth);
    static bool getDefaultSmooth();

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Texture& other) const { return data_ == other.data_ && middle_ == other.middle_; }

    bool isSmooth() const;
    void setSmooth(bool smooth);
    sf::Vector2u getImageSize() const;
    const UIntRect& getMiddleRect() const { return middle_; }
    const std::string& getId() const;
    const sf::Image* getImage() const;
    // Whether every pixel is fully transparent (drawing it changes nothing).
    bool isFullyTransparent() const;
    // Uploads the pixels on first use; needs a display.
    const sf::Texture* getBackendTexture() const;

    struct Data;

private:
    void setImage(sf::Image image, const std::string& id, const UIntRect& partRect, const UIntRect& middleRect,
                  bool smooth);

    std::shared_ptr<Data> data_;
    UIntRect middle_;
};

// One piece of a stretched texture: where it goes and which pixels it shows.
struct TexturePiece {
    sf::FloatRect target;
    sf::FloatRect source;
};

// At most nine pieces, kept in place: slicing is done for every textured
// widget of every frame.
class TexturePieces {
public:
    void push_back(const TexturePiece& piece) { pieces_[count_++] = piece; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const TexturePiece& operator[](std::size_t i) const { return pieces_[i]; }
    const TexturePiece* begin() const { return pieces_.data(); }
    const TexturePiece* end() const { return pieces_.data() + count_; }

private:
    std::array<TexturePiece, 9> pieces_{};
    std::size_t count_ = 0;
};

// Splits a texture of the given size over the target rectangle. Without a
// middle rectangle the picture is stretched whole; with one, the corners keep
// their size, the edges stretch along one axis and the centre along both.
// Corners shrink evenly when the target is smaller than they are.
TexturePieces sliceTexture(const sf::FloatRect& target, sf::Vector2u imageSize, const UIntRect& middle);

} // namespace ui
