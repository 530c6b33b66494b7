/*
 * Loads a font file into one memory buffer and opens it twice: as a FreeType face for measuring
 * and as an sf::Font for drawing glyphs. Font copies share one Data through a shared pointer, so
 * the face, the buffer and the advance cache are shared as well. The face's pixel size is switched
 * lazily by setSize and remembered, and each measured advance is cached by code point, size and
 * boldness. A default-constructed Font has no data, and its queries return zero or the character
 * size.
 */
#include "ui/Font.hpp"

#include "ui/FileCheck.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

// One FreeType library for the process; it outlives every face because it is
// created before the first face and destroyed after the last static one.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    // If initialisation fails, library stays null, and the constructor then treats every font as
    // unloadable.
    FreeTypeLibrary() { FT_Init_FreeType(&library); }
    ~FreeTypeLibrary()
    {
        if (library) {
            FT_Done_FreeType(library);
        }
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

FT_Library freeType()
{
    static FreeTypeLibrary instance;
    return instance.library;
}

} // namespace

struct Font::Data {
    std::string id;
    std::vector<char> bytes; // both faces read from this buffer
    sf::Font sfFont;
    FT_Face face = nullptr;
    unsigned currentSize = 0;
    std::unordered_map<std::uint64_t, float> advances;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data()
    {
        if (face) {
            FT_Done_Face(face);
        }
    }

    bool setSize(unsigned size)
    {
        if (!face) {
            return false;
        }
        // Skipping unchanged sizes avoids resetting the face on every query; on failure
        // currentSize keeps the last size that worked.
        if (size != currentSize) {
            if (FT_Set_Pixel_Sizes(face, 0, size) != 0) {
                return false;
            }
            currentSize = size;
        }
        return true;
    }
};

Font::Font(const char* path) : Font(std::string(path)) {}

Font::Font(const std::string& path)
{
    auto data = std::make_shared<Data>();
    data->id = path;
    if (!isReadableAsFile(path)) {
        throw std::runtime_error("Failed to load font from '" + path + "': it is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (file) {
        data->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // An empty or unreadable file leaves bytes empty and fails here; the Unicode charmap lets code
    // points be passed straight to FreeType.
    const bool ftOk = !data->bytes.empty() && freeType() &&
                      FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(data->bytes.data()),
                                         static_cast<FT_Long>(data->bytes.size()), 0, &data->face) == 0 &&
                      FT_Select_Charmap(data->face, FT_ENCODING_UNICODE) == 0;
    // On a throw the local Data is destroyed, which also releases a face that was already opened.
    if (!ftOk || !data->sfFont.loadFromMemory(data->bytes.data(), data->bytes.size())) {
        throw std::runtime_error("Failed to load font from '" + path + "'");
    }
    data_ = std::move(data);
}

Font Font::getFallback()
{
    // Loaded once; a missing file yields a null Font that is kept, so later calls do not retry.
    // Each call returns a copy sharing the same data.
    static const Font fallback = []() -> Font {
        try {
            return Font(std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        } catch (const std::exception&) {
            return Font();
        }
    }();
    return fallback;
}

namespace {

Font& globalFont()
{
    // Local statics are destroyed in reverse order of construction, so creating the library first
    // makes this font and its face go before the library.
    freeType(); // the library must outlive the face kept here
    static Font font;
    return font;
}

} // namespace

void Font::setGlobalFont(const Font& font)
{
    globalFont() = font;
}

Font Font::getGlobalFont()
{
    return globalFont();
}

const std::string& Font::getId() const
{
    static const std::string none;
    return data_ ? data_->id : none;
}

const sf::Font* Font::getBackendFont() const
{
    return data_ ? &data_->sfFont : nullptr;
}

float Font::getAdvance(char32_t codePoint, unsigned characterSize, bool bold) const
{
    if (!data_) {
        return 0;
    }
    // Code point in the top 32 bits, size shifted up by one, bold in the lowest bit: 'A' (65) at
    // size 20, bold, gives (65 << 32) | 41.
    const std::uint64_t key = (std::uint64_t{codePoint} << 32) | (std::uint64_t{characterSize} << 1) | (bold ? 1u : 0u);
    const auto found = data_->advances.find(key);
    if (found != data_->advances.end()) {
        return found->second;
    }
    float advance = 0;
    // The same load flags as the glyphs that are drawn, so widths match the picture.
    if (data_->setSize(characterSize) &&
        FT_Load_Char(data_->face, codePoint, FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT) == 0) {
        // FreeType metrics are 26.6 fixed point, so 640 becomes 10 pixels.
        advance = static_cast<float>(data_->face->glyph->metrics.horiAdvance) / 64.f;
        if (bold) {
            advance += 1.f; // the emboldening SFML applies widens each glyph by a pixel
        }
    }
    // Failed loads are cached as 0 too, so they are not retried.
    data_->advances.emplace(key, advance);
    return advance;
}

float Font::getKerning(char32_t first, char32_t second, unsigned characterSize) const
{
    // A zero code point on either side gives 0, as does a face without kerning data.
    if (!data_ || first == 0 || second == 0 || !FT_HAS_KERNING(data_->face) || !data_->setSize(characterSize)) {
        return 0;
    }
    FT_Vector kerning{};
    FT_Get_Kerning(data_->face, FT_Get_Char_Index(data_->face, first), FT_Get_Char_Index(data_->face, second),
                   FT_KERNING_DEFAULT, &kerning);
    // Floored to whole pixels: -70 in 26.6 units is -1.09, giving -2.
    return std::floor(static_cast<float>(kerning.x) / 64.f);
}

float Font::getLineSpacing(unsigned characterSize) const
{
    if (!data_ || !data_->setSize(characterSize)) {
        // Without a face a line is as tall as the character size.
        return static_cast<float>(characterSize);
    }
    return static_cast<float>(data_->face->size->metrics.height) / 64.f;
}

float Font::getAscent(unsigned characterSize) const
{
    if (!data_ || !data_->setSize(characterSize)) {
        return static_cast<float>(characterSize);
    }
    return static_cast<float>(data_->face->size->metrics.ascender) / 64.f;
}

} // namespace ui
