#pragma once

#include "framework/Animation.hpp"
#include "framework/AnimationStates.hpp"
#include "framework/Clip.hpp"
#include "framework/TextureAtlas.hpp"
#include "framework/TileMap.hpp"
#include "game/BoxDebugRenderer.hpp"
#include "game/Camera.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>
#include <vector>

class Level;
class StringProvider;
struct LevelConfig;
struct MapData;
struct VideoSettings;

namespace sf {
class Font;
}

namespace zup {
class ResourceManager;
class Window;
struct Time;
} // namespace zup

// Writes the frame rate of a frame that took dt seconds: the whole frames per
// second, cut off. Replaces what the text held.
void formatFps(std::string& text, float dt);

// What the game shows while a level is played: the background, the tiles,
// the ball with its polarity ring, the lines to the magnets that act on it,
// the labels and the HUD. It only reads the level; the look (the ball's idle
// and blink animation, the line frames) is its own.
class GameScene {
public:
    // The ball sheet, the line sheet and the tileset are packed into one atlas
    // so that tiles, ball and lines draw from one texture. Throws when a
    // resource is missing, a sheet does not fit, the skin has no idle state or
    // the map has no tile layer.
    GameScene(zup::Window& window, zup::ResourceManager& resources, const VideoSettings& video,
              const StringProvider& strings, Level& level, const MapData& map, const LevelConfig& config);
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    ~GameScene();

    // With paused set the HUD is left out: the pause screen lies above.
    void draw(bool paused);
    // Once per frame, after the simulation step.
    void update(const zup::Time& time);

    void playIdle();

    // The world and background cameras show this many pixels of the level.
    static constexpr float viewWidth = 640.f;
    static constexpr float viewHeight = 360.f;
    static constexpr unsigned ballFramesPerSecond = 15;

    // The ball's animation and the frame-rate text, for tests.
    const zup::AnimationStates& ballStates() const { return ballStates_; }
    const std::string& fpsText() const { return fpsText_; }
    std::int64_t blinkCountdown() const { return blinkCountdown_; } // microseconds
    const zup::Animation& animation() const { return animation_; }

private:
    // The parts of the construction, in this order.
    void packAtlas(zup::ResourceManager& resources, const LevelConfig& config);
    void styleText(const sf::Font& font);
    void buildTileMap(const MapData& map);
    void placeOrigins();
    void makeTexts();

    // The steps of draw, in this order. followWindowSize rebuilds the cameras
    // when the window's size is no longer theirs.
    void followWindowSize();
    void drawWorld();
    void drawHud();

    // The parts of drawWorld; p is the ball's centre in pixels.
    void placeBall(sf::Vector2f p);
    void drawMagnetLines(sf::Vector2f p);
    // offset: from the ball to the magnet, metres.
    void drawMagnetLine(sf::Vector2f p, sf::Vector2f offset);
    void drawLabels();
    void drawText();

    zup::Window& window_;
    const VideoSettings& video_;
    const StringProvider& strings_;
    Level& level_;
    zup::TextureAtlas atlas_;
    zup::AnimationStates ballStates_;
    zup::AnimationStates lineStates_;
    zup::Clip tilesetClip_;
    BoxDebugRenderer debugRenderer_;
    Camera backgroundCamera_;
    Camera worldCamera_;
    Camera hudCamera_;
    sf::Vector2u cameraWindowSize_; // the window size the cameras were made for
    std::string fpsText_;
    std::uint64_t lineFrame_ = 0;
    std::uint64_t lineFrameCount_ = 2;
    std::int64_t lineFramePeriod_ = 100000; // microseconds
    std::int64_t lineFrameTime_ = 0;
    std::string skin_;
    sf::Text text_;
    zup::TileMap tileMap_;
    sf::Sprite ballSprite_;
    sf::Sprite lineSprite_;
    sf::CircleShape ring_;
    sf::Sprite backgroundSprite_;
    std::int64_t blinkCountdown_ = 0; // microseconds
    zup::Animation animation_;

    // Made once, so a frame draws without building strings.
    std::string idleState_;
    std::string blinkState_;
    std::vector<sf::String> labelTexts_;
    sf::String promptText_;
    sf::String timeText_;
    sf::String fpsString_;
    std::string timeScratch_;
};
