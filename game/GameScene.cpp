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

#include <algorithm>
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

// Sets the largest character size up to `size` at which the text fits `room`:
// a HUD text keeps its size wherever the window has room for it and shrinks
// only where it would be cut at the window's edges.
void fitCharacterSize(sf::Text& text, unsigned size, sf::Vector2f room)
{
    text.setCharacterSize(size);
    while (size > 1) {
        // Centred, a text reaches out by half its bounds and their offset from its position.
        const sf::FloatRect bounds = text.getLocalBounds();
        const float over = std::max((bounds.width + 2.f * std::fabs(bounds.left)) / room.x,
                                    (bounds.height + 2.f * std::fabs(bounds.top)) / room.y);
        if (over <= 1.f) {
            return;
        }
        // Glyphs grow about in step with the size, so the overflow tells the
        // size to try next; a step less where the outline does not shrink.
        const auto estimate = static_cast<unsigned>(static_cast<float>(size) / over);
        size = std::max(1u, std::min(size - 1, estimate));
        text.setCharacterSize(size);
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
    : window_(win), video_(videoSettings), strings_(stringProvider), level_(attempt),
      atlas_(levelAtlasSize, levelAtlasSize), debugRenderer_(win.getRenderWindow()),
      backgroundCamera_(letterboxCamera(win)), worldCamera_(letterboxCamera(win)), hudCamera_(hudCameraFor(win)),
      cameraWindowSize_(win.getRenderWindow().getSize()), animation_(ballStates_, ballFramesPerSecond)
{
    packAtlas(resources, config);
    skin_ = config.skin;
    idleState_ = skin_ + "_quor_idle";
    blinkState_ = skin_ + "_quor_blink";
    styleText(resources.get<sf::Font>(asset_id::sceneFont));

    const sf::Texture& atlasTexture = atlas_.getTexture();
    ballSprite_.setTexture(atlasTexture);
    lineSprite_.setTexture(atlasTexture);
    ring_.setRadius(0.f);
    ring_.setPointCount(30);
    backgroundSprite_.setTexture(resources.get<sf::Texture>(config.background));
    buildTileMap(map);

    playIdle();
    placeOrigins();

    level_.world().SetDebugDraw(&debugRenderer_);
    debugRenderer_.SetFlags(b2Draw::e_shapeBit);

    makeTexts();
}

void GameScene::packAtlas(zup::ResourceManager& resources, const LevelConfig& config)
{
    // A sheet that does not fit ends the scene with the atlas's own reason and trace.
    {
        const auto& states = resources.get<zup::AnimationStates>(asset_id::ballAnimations);
        const auto& texture = resources.get<sf::Texture>(asset_id::ballSheet);
        ballStates_ = atlas_.getAnimationStates(zup::valueOrThrow(atlas_.addSpritesheet(texture, states)));
    }
    {
        const auto& states = resources.get<zup::AnimationStates>(asset_id::lineAnimations);
        const auto& texture = resources.get<sf::Texture>(asset_id::lineSheet);
        lineStates_ = atlas_.getAnimationStates(zup::valueOrThrow(atlas_.addSpritesheet(texture, states)));
    }
    {
        const auto& clip = resources.get<zup::Clip>(config.tileset + ".clip");
        const auto& texture = resources.get<sf::Texture>(config.tileset);
        tilesetClip_ = atlas_.getTileset(zup::valueOrThrow(atlas_.addTileset(texture, clip)));
    }
}

void GameScene::styleText(const sf::Font& font)
{
    text_.setFont(font);
    text_.setString("");
    text_.setCharacterSize(initialTextSize);
    text_.setOutlineColor(sf::Color(0, 0, 0, 255));
    text_.setOutlineThickness(0.5f);
    text_.setFillColor(textColor);
    text_.setLineSpacing(1.1f);
}

void GameScene::buildTileMap(const MapData& map)
{
    // The editor numbers tiles from 1; the tileset's frames from 0.
    const auto& tiles = firstTileLayer(map);
    std::vector<std::uint32_t> indices;
    indices.reserve(tiles.size());
    for (const std::int32_t id : tiles) {
        indices.push_back(tile::frameOf(id));
    }
    tileMap_.init(atlas_.getTexture(), tilesetClip_);
    tileMap_.build({map.tileWidth, map.tileHeight}, indices, {map.width, map.height});
}

void GameScene::placeOrigins()
{
    const sf::Vector2u frame = ballStates_.begin()->second.frameSize;
    const sf::Vector2f ballOrigin(static_cast<float>(frame.x / 2), static_cast<float>(frame.y / 2));
    ballSprite_.setOrigin(ballOrigin);
    ring_.setRadius(ballOrigin.x);
    ring_.setOrigin(ballOrigin);
    ring_.setOutlineThickness(ringThickness);
    ring_.setFillColor(sf::Color(0, 0, 0, 0));
    lineSprite_.setOrigin(0.f, lineOriginY);
}

void GameScene::makeTexts()
{
    // The language does not change during an attempt.
    labelTexts_.reserve(level_.labels().size());
    for (const LevelLabel& label : level_.labels()) {
        const std::string_view labelText = strings_.get(label.stringId);
        labelTexts_.push_back(sf::String::fromUtf8(labelText.begin(), labelText.end()));
    }
    const std::string_view prompt = strings_.get(string_id::pressSpaceToStart);
    promptText_ = sf::String::fromUtf8(prompt.begin(), prompt.end());
}

GameScene::~GameScene()
{
    // The world outlives the scene within the attempt; it must not keep a
    // pointer to the renderer that goes now.
    level_.world().SetDebugDraw(nullptr);
}

void GameScene::draw(bool paused)
{
    sf::RenderWindow& target = window_.getRenderWindow();
    followWindowSize();
    target.setView(backgroundCamera_.view);
    target.draw(backgroundSprite_);

    target.setView(worldCamera_.view);
    drawWorld();

    target.setView(hudCamera_.view);
    if (!paused) {
        drawHud();
    }
}

void GameScene::followWindowSize()
{
    // The options screen can re-create the window under a paused level, and
    // the window may come back at another size than was asked for.
    if (window_.getRenderWindow().getSize() == cameraWindowSize_) {
        return;
    }
    cameraWindowSize_ = window_.getRenderWindow().getSize();
    backgroundCamera_ = letterboxCamera(window_);
    worldCamera_ = letterboxCamera(window_);
    hudCamera_ = hudCameraFor(window_);
}

void GameScene::drawWorld()
{
    sf::RenderWindow& target = window_.getRenderWindow();
    const b2Vec2 position = level_.ball().GetPosition();
    const sf::Vector2f p(position.x * physics::pixelsPerMetre, position.y * physics::pixelsPerMetre);
    worldCamera_.view.setCenter(p);
    target.setView(worldCamera_.view);

    placeBall(p);
    target.draw(tileMap_);
    target.draw(ring_);
    target.draw(ballSprite_);
    drawMagnetLines(p);

    if (video_.renderColliders) {
        level_.world().DebugDraw();
    }
    drawLabels();
}

void GameScene::placeBall(sf::Vector2f p)
{
    ballSprite_.setTextureRect(animation_.getCurrentFrame());
    ballSprite_.setPosition(p);
    ballSprite_.setRotation(zup::Angle::radians(level_.ball().GetAngle()).asDegrees());

    ring_.setPosition(p);
    switch (level_.polarity()) {
    case Polarity::Red:
        ring_.setOutlineColor(ringRed);
        break;
    case Polarity::Blue:
        ring_.setOutlineColor(ringBlue);
        break;
    default:
        ring_.setOutlineColor(ringNone);
        break;
    }
}

void GameScene::drawMagnetLines(sf::Vector2f p)
{
    if (level_.polarity() == Polarity::None) {
        return;
    }
    const b2Vec2 position = level_.ball().GetPosition();
    for (const Magnet& magnet : level_.magnets()) {
        const sf::Vector2f offset(magnet.x - position.x, magnet.y - position.y);
        if (std::sqrt(offset.x * offset.x + offset.y * offset.y) < physics::magnetReach) {
            drawMagnetLine(p, offset);
        }
    }
}

void GameScene::drawLabels()
{
    text_.setCharacterSize(labelTextSize);
    for (std::size_t i = 0; i < level_.labels().size(); ++i) {
        text_.setString(labelTexts_[i]);
        text_.setPosition(level_.labels()[i].x, level_.labels()[i].y);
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
    lineSprite_.setPosition(p + direction * halfTile);
    lineSprite_.setRotation(zup::polarAngle(offset.x, offset.y).asDegrees());
    lineSprite_.setScale((distance - 0.5f) * physics::pixelsPerMetre / lineFrameLength, 1.f);
    const zup::Clip& clip = lineStates_.at(level_.polarity() == Polarity::Red ? red : blue);
    lineSprite_.setTextureRect(clip.frames.at(lineFrame_));
    window_.getRenderWindow().draw(lineSprite_);
}

void GameScene::drawHud()
{
    sf::RenderWindow& target = window_.getRenderWindow();
    const sf::Vector2u windowSize = target.getSize();
    const auto width = static_cast<float>(windowSize.x);
    const auto height = static_cast<float>(windowSize.y);
    const unsigned unit = getDefaultTextSize();
    // Every text keeps clear of the window's edges by the margin the time keeps from the top.
    const sf::Vector2f room(std::max(1.f, width - 2.f * hudMargin), std::max(1.f, height - 2.f * hudMargin));

    if (video_.showFps) {
        assignAscii(fpsString_, fpsText_);
        text_.setString(fpsString_);
        fitCharacterSize(text_, unit, room);
        text_.setPosition(width - text_.getGlobalBounds().width - hudMargin, static_cast<float>(unit) + 20.f);
        drawText();
    }

    timeScratch_ = formatTime(level_.elapsed());
    assignAscii(timeText_, timeScratch_);
    text_.setString(timeText_);
    fitCharacterSize(text_, unit, room);
    text_.setPosition(width * 0.5f - text_.getGlobalBounds().width * 0.5f, hudMargin);
    drawText();

    if (!level_.started()) {
        text_.setString(promptText_);
        fitCharacterSize(text_, 2 * unit, room);
        const sf::FloatRect bounds = text_.getGlobalBounds();
        text_.setPosition(width * 0.5f - bounds.width * 0.5f, height * 0.5f - bounds.height * 0.5f);
        drawText();
    }
}

void GameScene::drawText()
{
    // Pixel text stays sharp. The font keeps one texture per character size
    // and makes it anew (smoothed) when it grows, so the switch is made after
    // the text's glyphs are in it; it costs nothing once the texture is off.
    (void)text_.getLocalBounds();
    const sf::Texture& page = text_.getFont()->getTexture(text_.getCharacterSize());
    const_cast<sf::Texture&>(page).setSmooth(false);
    window_.getRenderWindow().draw(text_);
}

void GameScene::update(const zup::Time& time)
{
    const std::int64_t elapsed = time.elapsed.asMicroseconds();
    lineFrameTime_ += elapsed;
    while (lineFrameTime_ > lineFramePeriod_) {
        lineFrameTime_ -= lineFramePeriod_;
        lineFrame_ = (lineFrame_ + 1) % lineFrameCount_;
    }

    if (animation_.update(time)) {
        playIdle();
    }

    formatFps(fpsText_, time.deltaTime);

    blinkCountdown_ -= elapsed;
    if (blinkCountdown_ < 0) {
        animation_.setState(blinkState_, false);
    }
}

void GameScene::playIdle()
{
    animation_.setState(idleState_, true);
    blinkCountdown_ = static_cast<std::int64_t>(static_cast<float>(std::rand() % 5) * 1000000.f);
}
