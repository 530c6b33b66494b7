#include "game/GameScene.hpp"

#include "app/AssetLoading.hpp"
#include "app/GuiSize.hpp"
#include "app/Palette.hpp"
#include "app/Settings.hpp"
#include "app/StringProvider.hpp"
#include "app/TimeFormatting.hpp"
#include "framework/Error.hpp"
#include "framework/PolarAngle.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Time.hpp"
#include "framework/Window.hpp"
#include "game/Level.hpp"
#include "game/LevelConfig.hpp"
#include "game/MapData.hpp"
#include "game/PhysicsConstants.hpp"
#include "game/Tiles.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <box2d/box2d.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace {

constexpr float ringThickness = 3.f;
constexpr float lineOriginY = 12.f;
constexpr float lineFrameLength = 48.f; // pixels of one line frame
constexpr unsigned labelTextSize = 10;
constexpr unsigned initialTextSize = 30;
constexpr float hudMargin = 10.f;
const sf::Color textColor = palette::white;
const sf::Color ringNone(0, 0, 0, 0);
const sf::Color ringRed = palette::ringRed;
const sf::Color ringBlue = palette::ringBlue;

// A failed placement in the atlas ends the scene with the atlas's own reason.
template <typename T> T unwrap(zup::Expected<T> result)
{
    if (!result) {
        throw zup::Exception(result.error().message, result.error().trace);
    }
    return *result;
}

Camera letterboxCamera(zup::Window& window)
{
    const sf::Vector2u size = window.getRenderWindow().getSize();
    return Camera(letterboxViewport({static_cast<float>(size.x), static_cast<float>(size.y)}),
                  {GameScene::viewWidth, GameScene::viewHeight});
}

Camera hudCameraFor(zup::Window& window)
{
    const sf::Vector2u size = window.getRenderWindow().getSize();
    return Camera({0.f, 0.f, 1.f, 1.f}, {static_cast<float>(size.x), static_cast<float>(size.y)});
}

// Overwrites the characters in place when the length is unchanged, which is
// every frame but the rare one where a number gains a digit: no allocation.
void assignAscii(sf::String& target, std::string_view text)
{
    if (target.getSize() != text.size()) {
        target = sf::String(std::string(text));
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        target[i] = static_cast<unsigned char>(text[i]);
    }
}

const std::vector<std::int32_t>& firstTileLayer(const MapData& map)
{
    if (map.tileLayers.empty()) {
        throw zup::Exception("The level has no tile layer to draw");
    }
    return map.tileLayers.front().tiles;
}

} // namespace

void formatFps(std::string& text, float dt)
{
    const float fps = 1.f / dt;
    // A frame of no measurable length has no rate to show.
    long long whole = 0;
    if (std::isfinite(fps) && std::fabs(fps) < 9.0e18f) {
        whole = static_cast<long long>(fps);
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
    text.assign(buffer, end);
}

GameScene::GameScene(zup::Window& win, zup::ResourceManager& resources, const VideoSettings& videoSettings,
                     const StringProvider& stringProvider, Level& attempt, const MapData& map,
                     const LevelConfig& config)
    : window(win), video(videoSettings), strings(stringProvider), level(attempt), atlas(levelAtlasSize, levelAtlasSize),
      debugRenderer(win.getRenderWindow()), backgroundCamera(letterboxCamera(win)), worldCamera(letterboxCamera(win)),
      hudCamera(hudCameraFor(win)), cameraWindowSize(win.getRenderWindow().getSize()),
      animation(ballStates, ballFramesPerSecond)
{
    {
        const auto& states = resources.get<zup::AnimationStates>(asset_id::ballAnimations);
        const auto& texture = resources.get<sf::Texture>(asset_id::ballSheet);
        ballStates = atlas.getAnimationStates(unwrap(atlas.addSpritesheet(texture, states)));
    }
    {
        const auto& states = resources.get<zup::AnimationStates>(asset_id::lineAnimations);
        const auto& texture = resources.get<sf::Texture>(asset_id::lineSheet);
        lineStates = atlas.getAnimationStates(unwrap(atlas.addSpritesheet(texture, states)));
    }
    {
        const auto& clip = resources.get<zup::Clip>(config.tileset + ".clip");
        const auto& texture = resources.get<sf::Texture>(config.tileset);
        tilesetClip = atlas.getTileset(unwrap(atlas.addTileset(texture, clip)));
    }

    skin = config.skin;
    idleState = skin + "_quor_idle";
    blinkState = skin + "_quor_blink";

    const sf::Font& font = resources.get<sf::Font>(asset_id::sceneFont);
    text.setFont(font);
    text.setString("");
    text.setCharacterSize(initialTextSize);

    const sf::Texture& atlasTexture = atlas.getTexture();
    tileMap.init(atlasTexture, tilesetClip);
    ballSprite.setTexture(atlasTexture);
    lineSprite.setTexture(atlasTexture);
    ring.setRadius(0.f);
    ring.setPointCount(30);
    backgroundSprite.setTexture(resources.get<sf::Texture>(config.background));

    const auto& tiles = firstTileLayer(map);
    std::vector<std::uint32_t> indices;
    indices.reserve(tiles.size());
    for (const std::int32_t id : tiles) {
        indices.push_back(tile::frameOf(id));
    }
    tileMap.build({map.tileWidth, map.tileHeight}, indices, {map.width, map.height});

    playIdle();

    const sf::Vector2u frame = ballStates.begin()->second.frameSize;
    const sf::Vector2f ballOrigin(static_cast<float>(frame.x / 2), static_cast<float>(frame.y / 2));
    ballSprite.setOrigin(ballOrigin);
    ring.setRadius(ballOrigin.x);
    ring.setOrigin(ballOrigin);
    ring.setOutlineThickness(ringThickness);
    ring.setFillColor(sf::Color(0, 0, 0, 0));

    level.world->SetDebugDraw(&debugRenderer);
    debugRenderer.SetFlags(b2Draw::e_shapeBit);

    lineSprite.setOrigin(0.f, lineOriginY);

    text.setOutlineColor(sf::Color(0, 0, 0, 255));
    text.setOutlineThickness(0.5f);
    text.setFillColor(textColor);
    text.setLineSpacing(1.1f);

    // The language does not change during an attempt.
    labelTexts.reserve(level.labels.size());
    for (const LevelLabel& label : level.labels) {
        const std::string_view labelText = strings.get(label.stringId);
        labelTexts.push_back(sf::String::fromUtf8(labelText.begin(), labelText.end()));
    }
    const std::string_view prompt = strings.get(string_id::pressSpaceToStart);
    promptText = sf::String::fromUtf8(prompt.begin(), prompt.end());
}

GameScene::~GameScene()
{
    // The world outlives the scene within the attempt; it must not keep a
    // pointer to the renderer that goes now.
    if (level.world) {
        level.world->SetDebugDraw(nullptr);
    }
}

void GameScene::draw(bool paused)
{
    sf::RenderWindow& target = window.getRenderWindow();
    followWindowSize();
    target.setView(backgroundCamera.view);
    target.draw(backgroundSprite);

    target.setView(worldCamera.view);
    drawWorld();

    target.setView(hudCamera.view);
    if (!paused) {
        drawHud();
    }
}

void GameScene::followWindowSize()
{
    // The options screen can re-create the window under a paused level, and
    // the window may come back at another size than was asked for.
    if (window.getRenderWindow().getSize() == cameraWindowSize) {
        return;
    }
    cameraWindowSize = window.getRenderWindow().getSize();
    backgroundCamera = letterboxCamera(window);
    worldCamera = letterboxCamera(window);
    hudCamera = hudCameraFor(window);
}

void GameScene::drawWorld()
{
    sf::RenderWindow& target = window.getRenderWindow();
    const b2Vec2 position = level.ball->GetPosition();
    const sf::Vector2f p(position.x * physics::pixelsPerMetre, position.y * physics::pixelsPerMetre);
    worldCamera.view.setCenter(p);
    target.setView(worldCamera.view);

    ballSprite.setTextureRect(animation.getCurrentFrame());
    ballSprite.setPosition(p);
    ballSprite.setRotation(zup::Angle::radians(level.ball->GetAngle()).asDegrees());

    ring.setPosition(p);
    switch (level.polarity) {
    case Polarity::Red:
        ring.setOutlineColor(ringRed);
        break;
    case Polarity::Blue:
        ring.setOutlineColor(ringBlue);
        break;
    default:
        ring.setOutlineColor(ringNone);
        break;
    }

    target.draw(tileMap);
    target.draw(ring);
    target.draw(ballSprite);

    if (level.polarity != Polarity::None) {
        for (const Magnet& magnet : level.magnets) {
            const sf::Vector2f offset(magnet.x - position.x, magnet.y - position.y);
            if (std::sqrt(offset.x * offset.x + offset.y * offset.y) < physics::magnetReach) {
                drawMagnetLine(p, offset);
            }
        }
    }

    if (video.renderColliders) {
        level.world->DebugDraw();
    }

    text.setCharacterSize(labelTextSize);
    for (std::size_t i = 0; i < level.labels.size(); ++i) {
        text.setString(labelTexts[i]);
        text.setPosition(level.labels[i].x, level.labels[i].y);
        drawText();
    }
}

void GameScene::drawMagnetLine(sf::Vector2f p, sf::Vector2f offset)
{
    static const std::string red = "red";
    static const std::string blue = "blue";

    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const sf::Vector2f direction = distance == 0.f ? sf::Vector2f(0.f, 0.f) : offset / distance;
    const float halfTile = physics::pixelsPerMetre / 2.f;
    lineSprite.setPosition(p + direction * halfTile);
    lineSprite.setRotation(zup::polarAngle(offset.x, offset.y).asDegrees());
    lineSprite.setScale((distance - 0.5f) * physics::pixelsPerMetre / lineFrameLength, 1.f);
    const zup::Clip& clip = lineStates.at(level.polarity == Polarity::Red ? red : blue);
    lineSprite.setTextureRect(clip.frames.at(lineFrame));
    window.getRenderWindow().draw(lineSprite);
}

void GameScene::drawHud()
{
    sf::RenderWindow& target = window.getRenderWindow();
    const sf::Vector2u windowSize = target.getSize();
    const auto width = static_cast<float>(windowSize.x);
    const auto height = static_cast<float>(windowSize.y);
    const unsigned unit = getDefaultTextSize();
    text.setCharacterSize(unit);

    if (video.showFps) {
        assignAscii(fpsString, fpsText);
        text.setString(fpsString);
        text.setPosition(width - text.getGlobalBounds().width - hudMargin, static_cast<float>(unit) + 20.f);
        drawText();
    }

    timeScratch = formatTime(level.elapsed);
    assignAscii(timeText, timeScratch);
    text.setString(timeText);
    text.setPosition(width * 0.5f - text.getGlobalBounds().width * 0.5f, hudMargin);
    drawText();

    if (!level.started) {
        text.setCharacterSize(2 * unit);
        text.setString(promptText);
        const sf::FloatRect bounds = text.getGlobalBounds();
        text.setPosition(width * 0.5f - bounds.width * 0.5f, height * 0.5f - bounds.height * 0.5f);
        drawText();
    }
}

void GameScene::drawText()
{
    // Pixel text stays sharp. The font keeps one texture per character size
    // and makes it anew (smoothed) when it grows, so the switch is made after
    // the text's glyphs are in it; it costs nothing once the texture is off.
    (void)text.getLocalBounds();
    const sf::Texture& page = text.getFont()->getTexture(text.getCharacterSize());
    const_cast<sf::Texture&>(page).setSmooth(false);
    window.getRenderWindow().draw(text);
}

void GameScene::update(const zup::Time& time)
{
    const std::int64_t elapsed = time.elapsed.asMicroseconds();
    lineFrameTime += elapsed;
    while (lineFrameTime > lineFramePeriod) {
        lineFrameTime -= lineFramePeriod;
        lineFrame = (lineFrame + 1) % lineFrameCount;
    }

    if (animation.update(time)) {
        playIdle();
    }

    formatFps(fpsText, time.deltaTime);

    blinkCountdown -= elapsed;
    if (blinkCountdown < 0) {
        animation.setState(blinkState, false);
    }
}

void GameScene::playIdle()
{
    animation.setState(idleState, true);
    blinkCountdown = static_cast<std::int64_t>(static_cast<float>(std::rand() % 5) * 1000000.f);
}
