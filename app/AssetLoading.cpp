/*
 * Turns each kind of asset file into a value held by the resource store, then checks that those
 * assets fit together for the level scene. Each loader catches its library's failure, whether a
 * false return or an exception, and returns it as an error value naming the cause. loadResources
 * runs the loaders over fixed folders under the asset root and stops start-up with a
 * zup::Exception at the first folder that fails. Only after every folder is loaded does it run
 * checkLevelAssets, which reads sheets, tilesets, textures and levels together, and then
 * registerIconTextures.
 */
#include "app/AssetLoading.hpp"

#include "app/Playlist.hpp"
#include "framework/AnimationStates.hpp"
#include "framework/Clip.hpp"
#include "framework/FileReading.hpp"
#include "framework/JsonLoader.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/TextureAtlas.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "game/tiled/LevelLoading.hpp"
#include "ui/Font.hpp"
#include "ui/Texture.hpp"
#include "ui/Theme.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

zup::Expected<sf::Font> fontLoader(const std::filesystem::path& path)
{
    sf::Font font;
    // SFML reports a failed load only by returning false, so the path is put into the message
    // here.
    if (!font.loadFromFile(path.string())) {
        return std::unexpected(zup::Error("Could not load font from path '" + path.string() + "'"));
    }
    return font;
}

zup::Expected<ui::Font> tguiFontLoader(const std::filesystem::path& path)
{
    try {
        // The widget font reports failure by throwing, so the exception becomes the error value.
        return ui::Font(path.string());
    } catch (const std::exception& e) {
        return std::unexpected(zup::errorFrom(e));
    }
}

zup::Expected<std::shared_ptr<ui::Theme>> themeLoader(const std::filesystem::path& path)
{
    try {
        // The theme is stored as a shared pointer, and lookups must ask for
        // std::shared_ptr<ui::Theme> under its file name.
        return ui::Theme::create(path.string());
    } catch (const std::exception& e) {
        return std::unexpected(zup::errorFrom(e));
    }
}

zup::Expected<sf::Texture> textureLoader(const std::filesystem::path& path)
{
    sf::Texture texture;
    if (!texture.loadFromFile(path.string())) {
        return std::unexpected(zup::Error("Could not load texture from path '" + path.string() + "'"));
    }
    return texture;
}

zup::Expected<ui::Texture> tguiTextureLoader(const std::filesystem::path& path)
{
    try {
        return ui::Texture(path.string());
    } catch (const std::exception& e) {
        return std::unexpected(zup::errorFrom(e));
    }
}

zup::Expected<zup::AnimationStates> animationStatesLoader(const std::filesystem::path& path)
{
    try {
        zup::JsonLoader loader;
        // A fresh loader is built for each file; any throw from parsing becomes an error whose
        // message is prefixed with the path.
        return loader.loadAnimationStates(path);
    } catch (const std::exception& e) {
        return std::unexpected(
            zup::errorFrom(e, "Could not load zup::AnimationStates from file '" + path.string() + "', reason: "));
    }
}

zup::Expected<zup::Clip> clipLoader(const std::filesystem::path& path)
{
    try {
        zup::JsonLoader loader;
        return loader.loadClip(path);
    } catch (const std::exception& e) {
        return std::unexpected(
            zup::errorFrom(e, "Could not load zup::Clip from file '" + path.string() + "', reason: "));
    }
}

zup::Expected<sf::SoundBuffer> soundBufferLoader(const std::filesystem::path& path)
{
    sf::SoundBuffer buffer;
    if (!buffer.loadFromFile(path.string())) {
        return std::unexpected(zup::Error("Could not load sound from path '" + path.string() + "'"));
    }
    return buffer;
}

zup::Expected<tiled::FiniteMapModel> levelLoader(const std::filesystem::path& path)
{
    try {
        return tiled::loadLevel(path);
    } catch (const std::exception& e) {
        return std::unexpected(zup::errorFrom(e));
    }
}

zup::Expected<Playlist> playlistLoader(const std::filesystem::path& path)
{
    // A read failure is passed on as it is, without a playlist prefix.
    auto text = zup::readFileAsString(path);
    if (!text) {
        return std::unexpected(std::move(text.error()));
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        Playlist playlist;
        // Both keys are required: a missing key or a value that is not an array of strings throws,
        // and the catch below returns that as the error.
        playlist.menu = json.at("menu").get<std::vector<std::string>>();
        playlist.game = json.at("game").get<std::vector<std::string>>();
        return playlist;
    } catch (const std::exception& e) {
        return std::unexpected(zup::errorFrom(e));
    }
}

namespace {

// Loads one asset folder; a failure ends the start-up with the row's message.
template <typename T>
void loadFolder(zup::ResourceManager& resources, const std::filesystem::path& folder, const std::string& extension,
                zup::Expected<T> (*loader)(const std::filesystem::path&), const char* failureMessage)
{
    auto loaded = resources.loadResourcesFromDirectory<T>(folder, loader, {extension});
    if (!loaded) {
        // failureMessage holds one {} that receives the loader's message, and the trace of the
        // first failure is kept, so the thrown exception still points to where the failure was
        // found.
        throw zup::Exception(fmt::format(fmt::runtime(failureMessage), loaded.error().message), loaded.error().trace);
    }
}

} // namespace

zup::ResourceManager loadResources(const std::filesystem::path& assetsRoot)
{
    zup::ResourceManager resources;
    // Each .ttf is loaded twice, once as an SFML font and once as a widget font; both are stored
    // under the same file name and told apart by type.
    loadFolder(resources, assetsRoot / "fonts", ".ttf", fontLoader, "Could not load font: {}");
    loadFolder(resources, assetsRoot / "fonts", ".ttf", tguiFontLoader, "Could not load font: {}");
    loadFolder(resources, assetsRoot / "ui-themes", ".txt", themeLoader, "Could not load theme: {}");
    // Each picture is likewise kept both as an SFML texture and as a widget texture, so code can
    // ask for either.
    loadFolder(resources, assetsRoot / "graphics", ".png", textureLoader, "Could not load texture: {}");
    loadFolder(resources, assetsRoot / "graphics", ".png", tguiTextureLoader, "Could not load texture: {}");
    loadFolder(resources, assetsRoot / "graphics", ".anim", animationStatesLoader,
               "Could not load animation states: {}");
    loadFolder(resources, assetsRoot / "graphics", ".clip", clipLoader, "Could not load clip: {}");
    loadFolder(resources, assetsRoot / "sounds", ".wav", soundBufferLoader, "Could not load sound: {}");
    loadFolder(resources, assetsRoot / "levels", ".json", levelLoader, "Could not load level: {}");
    loadFolder(resources, assetsRoot / "music", ".json", playlistLoader, "Could not load playlist: {}");
    // The checks run only after every folder is loaded, because they read animation states, clips,
    // textures and levels together.
    checkLevelAssets(resources, assetsRoot);
    // The icon sheet needs its texture and its ".clip" already in the store.
    registerIconTextures(asset_id::iconSheet, resources);
    return resources;
}

void checkLevelAssets(const zup::ResourceManager& resources, const std::filesystem::path& assetsRoot)
{
    const std::filesystem::path graphics = assetsRoot / "graphics";
    // A sheet whose state has no frames cannot be placed in the atlas.
    for (const std::string_view sheet : levelSpritesheets) {
        const std::string id = std::string(sheet) + ".anim";
        // Each sheet's ".anim" holds named states; one empty state is enough to fail, and the
        // message names that state.
        for (const auto& [name, clip] : resources.get<zup::AnimationStates>(id)) {
            if (clip.frames.empty()) {
                throw zup::Exception(fmt::format("Could not load animation states: '{}' has no frames in state '{}'",
                                                 (graphics / id).string(), name));
            }
        }
    }

    // Any level may be drawn with any of the tilesets.
    std::size_t fewestTiles = std::numeric_limits<std::size_t>::max();
    // fewestTiles ends as the smallest frame count over all tilesets. With 48 and 64 frames it is
    // 48, so a level using tile 50 is rejected even though the larger tileset has that tile.
    for (const std::string_view tileset : levelTilesets) {
        const std::string id = std::string(tileset) + ".clip";
        const std::size_t tiles = resources.get<zup::Clip>(id).frames.size();
        if (tiles == 0) {
            throw zup::Exception(fmt::format("Could not load clip: '{}' has no frames", (graphics / id).string()));
        }
        fewestTiles = std::min(fewestTiles, tiles);

        // The scene packs the sheets first, then the tileset.
        std::vector<std::string> ids(levelSpritesheets.begin(), levelSpritesheets.end());
        // Sheets first, tileset last, the order the scene packs them; the misfit index counts
        // positions in this list.
        ids.emplace_back(tileset);
        std::vector<sf::Vector2u> sizes;
        for (const std::string& texture : ids) {
            sizes.push_back(resources.get<sf::Texture>(texture).getSize());
        }
        // firstMisfit gives the index of the first texture that no longer fits after the ones
        // before it, and nothing when all fit.
        if (const auto misfit = zup::TextureAtlas::firstMisfit({levelAtlasSize, levelAtlasSize}, sizes)) {
            const auto placed = ids.begin() + static_cast<std::ptrdiff_t>(*misfit);
            // Index 0 means the first texture alone is too large, so nothing is named beside it.
            // Index 2 reads " beside ball.png and lines.png".
            const std::string beside =
                *misfit == 0 ? std::string() : fmt::format(" beside {}", fmt::join(ids.begin(), placed, " and "));
            throw zup::Exception(
                fmt::format("Could not load texture: '{}' of {} x {} pixels does not fit into the {} x {} atlas of a "
                            "level{}",
                            (graphics / *placed).string(), sizes[*misfit].x, sizes[*misfit].y, levelAtlasSize,
                            levelAtlasSize, beside));
        }
    }

    const auto levels = resources.getResourceIds<tiled::FiniteMapModel>();
    // Failing to list the levels ends start-up like a bad level file would.
    if (!levels) {
        throw zup::Exception(fmt::format("Could not load level: {}", levels.error().message), levels.error().trace);
    }
    // A card shows the level at a position of the sorted folder: a stray or
    // missing file would shift every later card without a word.
    const auto positions = tiled::checkLevelPositions(*levels, assetsRoot / "levels");
    // The position check runs before the tile checks, so a misplaced file is reported first.
    if (!positions) {
        throw zup::Exception(fmt::format("Could not load level: {}", positions.error().message),
                             positions.error().trace);
    }
    for (const std::string& id : *levels) {
        try {
            // Every level is checked against the smallest tileset, with its full path given for
            // the message.
            tiled::checkTileIds(resources.get<tiled::FiniteMapModel>(id), fewestTiles,
                                (assetsRoot / "levels" / id).string());
        } catch (const std::exception& e) {
            // Whatever the tile check throws is rethrown with the level prefix, so every level
            // failure starts the same way.
            throw zup::Exception(zup::errorFrom(e, "Could not load level: "));
        }
    }
}

void registerIconTextures(const std::string& sheetId, zup::ResourceManager& resources)
{
    // Copies are taken out of the store; the lookups throw if the sheet or its clip is missing.
    const sf::Texture sheet = resources.get<sf::Texture>(sheetId);
    const zup::Clip clip = resources.get<zup::Clip>(sheetId + ".clip");
    // The pixels are read back once; every icon is cut from the same copy.
    const sf::Image pixels = sheet.copyToImage();
    for (std::size_t i = 0; i < clip.frames.size(); ++i) {
        const sf::IntRect& frame = clip.frames[i];
        ui::Texture icon;
        // Each icon is cut from the shared pixel copy by its frame rectangle, with the coordinates
        // converted to unsigned.
        icon.loadFromPixelData(pixels.getSize(), pixels.getPixelsPtr(),
                               ui::UIntRect(static_cast<unsigned>(frame.left), static_cast<unsigned>(frame.top),
                                            static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height)));
        // The icon id is the frame index, so frame 3 becomes "Icon3". A failed insert throws here
        // and is not ignored.
        zup::valueOrThrow(resources.insert(fmt::format("Icon{}", i), std::move(icon)));
    }
}
