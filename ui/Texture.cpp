/*
 * Builds shared texture data that needs no display, from a file, an existing SFML texture or raw
 * RGBA pixels, and splits a texture over a target rectangle for nine-slice drawing. The file and
 * SFML-texture constructors and loadFromPixelData all go through setImage. setImage crops the part
 * rectangle, records whether every pixel is fully transparent and puts a new shared Data in place.
 * The copy on the graphics card is made later by getBackendTexture and cached in that same Data.
 */
#include "ui/Texture.hpp"

#include "ui/FileCheck.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ui {

namespace {

// Read when a texture is made, as a default argument or by the sf::Texture constructor, so
// changing it only affects textures made afterwards.
bool defaultSmooth = true;

// A rectangle with a zero side counts as empty, so the default rectangle means "no part" or "no
// middle".
bool isEmpty(const UIntRect& rect)
{
    return rect.width == 0 || rect.height == 0;
}

} // namespace

struct Texture::Data {
    std::string id;
    sf::Image image;
    bool smooth = true;
    bool transparent = false;
    // Created on first use by the const getBackendTexture, hence mutable; every copy of the
    // Texture sees it because copies share the whole Data.
    mutable std::unique_ptr<sf::Texture> backend;
};

void Texture::setDefaultSmooth(bool smooth)
{
    defaultSmooth = smooth;
}

bool Texture::getDefaultSmooth()
{
    return defaultSmooth;
}

Texture::Texture(const char* path, const UIntRect& partRect, const UIntRect& middleRect, bool smooth)
    : Texture(std::string(path), partRect, middleRect, smooth)
{
}

Texture::Texture(const std::string& path, const UIntRect& partRect, const UIntRect& middleRect, bool smooth)
{
    // Checked first so a directory or missing path gets its own message instead of the generic
    // load failure below.
    if (!isReadableAsFile(path)) {
        throw std::runtime_error("Failed to load texture from '" + path + "': it is not a regular file");
    }
    sf::Image image;
    if (!image.loadFromFile(path)) {
        throw std::runtime_error("Failed to load texture from '" + path + "'");
    }
    setImage(std::move(image), path, partRect, middleRect, smooth);
}

// copyToImage reads the pixels back from the graphics card; from then on the result is an ordinary
// in-memory texture with no id.
Texture::Texture(const sf::Texture& texture, const UIntRect& partRect, const UIntRect& middleRect)
{
    setImage(texture.copyToImage(), "", partRect, middleRect, defaultSmooth);
}

bool Texture::loadFromPixelData(sf::Vector2u size, const std::uint8_t* pixels, const UIntRect& partRect,
                                const UIntRect& middleRect, bool smooth)
{
    // Bad input returns false and leaves the current data untouched, unlike the file constructors,
    // which throw.
    if (pixels == nullptr || size.x == 0 || size.y == 0) {
        return false;
    }
    sf::Image image;
    image.create(size.x, size.y, pixels);
    setImage(std::move(image), "", partRect, middleRect, smooth);
    return true;
}

void Texture::setImage(sf::Image image, const std::string& id, const UIntRect& partRect, const UIntRect& middleRect,
                       bool smooth)
{
    // A fresh Data instead of editing data_, so copies made earlier keep their old pixels, id and
    // backend.
    auto data = std::make_shared<Data>();
    data->id = id;
    data->smooth = smooth;
    const sf::Vector2u full = image.getSize();
    // A part equal to the whole image counts as no part, so the image is moved instead of copied.
    if (!isEmpty(partRect) &&
        (partRect.left != 0 || partRect.top != 0 || partRect.width != full.x || partRect.height != full.y)) {
        // Keep only the part: icon textures cut from one sheet stay small.
        const unsigned left = std::min(partRect.left, full.x);
        // Clamping keeps the copy inside the source: with a 64x64 image and part (60, 0, 10, 8),
        // left is 60 and width becomes min(10, 4) = 4.
        const unsigned top = std::min(partRect.top, full.y);
        const unsigned width = std::min(partRect.width, full.x - left);
        const unsigned height = std::min(partRect.height, full.y - top);
        // The max with 1 keeps the image at least 1x1, so a part wholly outside the image yields
        // one transparent pixel, which the scan below marks as fully transparent.
        data->image.create(std::max(width, 1u), std::max(height, 1u), sf::Color::Transparent);
        data->image.copy(image, 0, 0,
                         sf::IntRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                     static_cast<int>(height)));
    } else {
        data->image = std::move(image);
    }
    const sf::Vector2u size = data->image.getSize();
    const std::uint8_t* pixels = data->image.getPixelsPtr();
    bool transparent = true;
    // Reads the alpha byte of each 4-byte pixel and stops at the first non-zero one.
    for (std::size_t i = 0; pixels != nullptr && i < std::size_t{size.x} * size.y && transparent; ++i) {
        transparent = pixels[4 * i + 3] == 0;
    }
    data->transparent = transparent;
    data_ = std::move(data);
    // The middle rectangle is kept outside the shared Data and stored as given, relative to the
    // cropped part; sliceTexture checks it against the image size.
    middle_ = middleRect;
}

bool Texture::isFullyTransparent() const
{
    return data_ && data_->transparent;
}

bool Texture::isSmooth() const
{
    return data_ && data_->smooth;
}

void Texture::setSmooth(bool smooth)
{
    if (data_) {
        data_->smooth = smooth;
        // Only an already uploaded backend is changed here; otherwise getBackendTexture applies
        // the flag when it uploads.
        if (data_->backend) {
            data_->backend->setSmooth(smooth);
        }
    }
}

sf::Vector2u Texture::getImageSize() const
{
    return data_ ? data_->image.getSize() : sf::Vector2u();
}

const std::string& Texture::getId() const
{
    // A static empty string keeps the returned reference valid when nothing is loaded.
    static const std::string none;
    return data_ ? data_->id : none;
}

const sf::Image* Texture::getImage() const
{
    return data_ ? &data_->image : nullptr;
}

const sf::Texture* Texture::getBackendTexture() const
{
    if (!data_) {
        return nullptr;
    }
    // The first successful call uploads and caches; a failed upload caches nothing, so a later
    // call tries again.
    if (!data_->backend) {
        auto texture = std::make_unique<sf::Texture>();
        if (!texture->loadFromImage(data_->image)) {
            return nullptr;
        }
        texture->setSmooth(data_->smooth);
        data_->backend = std::move(texture);
    }
    return data_->backend.get();
}

// Gives one stretched piece when the middle is empty or runs past the image, otherwise up to nine
// pieces in row order.
TexturePieces sliceTexture(const sf::FloatRect& target, sf::Vector2u imageSize, const UIntRect& middle)
{
    const float imageW = static_cast<float>(imageSize.x);
    const float imageH = static_cast<float>(imageSize.y);
    if (isEmpty(middle) || middle.left + middle.width > imageSize.x || middle.top + middle.height > imageSize.y) {
        TexturePieces whole;
        whole.push_back({target, {0, 0, imageW, imageH}});
        return whole;
    }
    // Source columns and rows: before the middle, the middle, after it.
    const float srcX[4] = {0, static_cast<float>(middle.left), static_cast<float>(middle.left + middle.width), imageW};
    const float srcY[4] = {0, static_cast<float>(middle.top), static_cast<float>(middle.top + middle.height), imageH};
    // Computes the four target edges along one axis: the two borders keep their source size unless
    // together they exceed the length. Then both shrink by one factor. Example: borders 10 and 20
    // on a length of 15 scale by 0.5 to 5 and 10, giving edges start, start+5, start+5, start+15.
    auto targetEdges = [](float start, float length, const float* src) {
        float before = src[1] - src[0];
        float after = src[3] - src[2];
        // The second test prevents a division by zero when both borders are zero.
        if (before + after > length && before + after > 0) {
            const float scale = length / (before + after);
            before *= scale;
            after *= scale;
        }
        return std::array<float, 4>{start, start + before, start + length - after, start + length};
    };
    const auto dstX = targetEdges(target.left, target.width, srcX);
    const auto dstY = targetEdges(target.top, target.height, srcY);
    TexturePieces pieces;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const sf::FloatRect dst(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
            const sf::FloatRect src(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            // Pieces of zero size, such as an absent border or a squeezed middle, are dropped, so
            // the result can hold fewer than nine.
            if (dst.width > 0 && dst.height > 0 && src.width > 0 && src.height > 0) {
                pieces.push_back({dst, src});
            }
        }
    }
    return pieces;
}

} // namespace ui
