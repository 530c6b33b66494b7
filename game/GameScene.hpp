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

    // Rebuilds the cameras when the window's size is no longer theirs.
    void followWindowSize();
    void drawWorld();
    void drawHud();
    // p: the ball's centre in pixels; offset: from the ball to the magnet, metres.
    void drawMagnetLine(sf::Vector2f p, sf::Vector2f offset);
    void playIdle();

    // The world and background cameras show this many pixels of the level.
    static constexpr float viewWidth = 640.f;
    static constexpr float viewHeight = 360.f;
    static constexpr unsigned ballFramesPerSecond = 15;

    zup::Window& window;
    const VideoSettings& video;
    const StringProvider& strings;
    Level& level;
    zup::TextureAtlas atlas;
    zup::AnimationStates ballStates;
    zup::AnimationStates lineStates;
    zup::Clip tilesetClip;
    BoxDebugRenderer debugRenderer;
    Camera backgroundCamera;
    Camera worldCamera;
    Camera hudCamera;
    sf::Vector2u cameraWindowSize; // the window size the cameras were made for
    std::string fpsText;
    std::uint64_t lineFrame = 0;
    std::uint64_t lineFrameCount = 2;
    std::int64_t lineFramePeriod = 100000; // microseconds
    std::int64_t lineFrameTime = 0;
    std::string skin;
    sf::Text text;
    zup::TileMap tileMap;
    sf::Sprite ballSprite;
    sf::Sprite lineSprite;
    sf::CircleShape ring;
    sf::Sprite backgroundSprite;
    std::int64_t blinkCountdown = 0; // microseconds
    zup::Animation animation;

private:
    void drawText();

    // Made once, so a frame draws without building strings.
    std::string idleState;
    std::string blinkState;
    std::vector<sf::String> labelTexts;
    sf::String promptText;
    sf::String timeText;
    sf::String fpsString;
    std::string timeScratch;
};
