#pragma once

#include "app/AssetIds.hpp"
#include "framework/AnimationStates.hpp"
#include "framework/Clip.hpp"
#include "framework/Error.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sf {
class Font;
class SoundBuffer;
class Texture;
} // namespace sf

namespace ui {
class Font;
class Texture;
class Theme;
} // namespace ui

namespace zup {
class ResourceManager;
} // namespace zup

namespace tiled {
struct FiniteMapModel;
}

struct Playlist;

// One loader per kind of asset file; each reports failure as an error value.
zup::Expected<sf::Font> fontLoader(const std::filesystem::path& path);
zup::Expected<ui::Font> tguiFontLoader(const std::filesystem::path& path);
zup::Expected<std::shared_ptr<ui::Theme>> themeLoader(const std::filesystem::path& path);
zup::Expected<sf::Texture> textureLoader(const std::filesystem::path& path);
zup::Expected<ui::Texture> tguiTextureLoader(const std::filesystem::path& path);
zup::Expected<zup::AnimationStates> animationStatesLoader(const std::filesystem::path& path);
zup::Expected<zup::Clip> clipLoader(const std::filesystem::path& path);
zup::Expected<sf::SoundBuffer> soundBufferLoader(const std::filesystem::path& path);
zup::Expected<tiled::FiniteMapModel> levelLoader(const std::filesystem::path& path);
zup::Expected<Playlist> playlistLoader(const std::filesystem::path& path);

// Loads every asset folder under the root into a new store, checks that every
// level file stands at the position its name states (tiled::checkLevelPositions),
// that every level can be drawn with every level tileset and that the sprite
// sheets and each tileset fit one level atlas, then cuts the icon sheet into one
// widget texture per icon. Throws zup::Exception naming the kind of asset and the
// file on the first failure, with the trace of where the failure was found.
zup::ResourceManager loadResources(const std::filesystem::path& assetsRoot);

// The checks of loadResources on a store that holds the level tilesets, the
// sprite sheets (texture and ".anim") and the levels.
void checkLevelAssets(const zup::ResourceManager& resources, const std::filesystem::path& assetsRoot);

// "Icon0", "Icon1", ...: one widget texture per frame of the sheet's clip.
void registerIconTextures(const std::string& sheetId, zup::ResourceManager& resources);
