#include "game/TouchControls.hpp"

#include "app/AssetIds.hpp"
#include "app/GuiSize.hpp"
#include "app/InputAction.hpp"
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "framework/Clip.hpp"
#include "framework/ResourceManager.hpp"
#include "framework/Window.hpp"

#include <SFML/Graphics/Texture.hpp>

namespace {

constexpr int pauseIconFrame = 7;

float colourRadius(const sf::Vector2u& windowSize, const InputSettings& settings)
{
    return static_cast<float>(windowSize.x) / 15.f * settings.touchControlsSize;
}

} // namespace

TouchControls::TouchControls(zup::ResourceManager& resources, InputController& input, const InputSettings& settings,
                             const sf::Vector2u& windowSize)
    : inputController(input), icon(resources.get<sf::Texture>(asset_id::iconSheet))
{
    relayout(windowSize, settings);

    const float unit = static_cast<float>(getTitleBarHeight());
    pauseCircle.setRadius(unit);
    pauseCircle.setPosition({unit, unit});

    const auto& clip = resources.get<zup::Clip>(asset_id::iconClip);
    const sf::IntRect frame = clip.frames.at(pauseIconFrame);
    icon.setTextureRect(frame);
    if (frame.width > 0 && frame.height > 0) {
        icon.setScale(pauseCircle.getRadius() / static_cast<float>(frame.width),
                      pauseCircle.getRadius() / static_cast<float>(frame.height));
    }
    icon.setOrigin(static_cast<float>(frame.width / 2), static_cast<float>(frame.height / 2));
    icon.setPosition(pauseCircle.getPosition());
}

void TouchControls::onTouchBegan(const sf::Event::TouchEvent& touch)
{
    const sf::Vector2f point(static_cast<float>(touch.x), static_cast<float>(touch.y));
    // Overlapping areas (a very small window) go to the first in this order.
    std::int32_t action = InputAction::Start;
    if (zup::isPointInCircle(redCircle, point)) {
        action = InputAction::MagnetizeRed;
    } else if (zup::isPointInCircle(blueCircle, point)) {
        action = InputAction::MagnetizeBlue;
    } else if (zup::isPointInCircle(pauseCircle, point)) {
        action = InputAction::Back;
    }
    fingers[touch.finger] = action;
    inputController.setTouchAction(action, true);
}

void TouchControls::onTouchEnded(const sf::Event::TouchEvent& touch)
{
    // A finger that never began counts as action 0.
    inputController.setTouchAction(fingers[touch.finger], false);
}

void TouchControls::relayout(const sf::Vector2u& windowSize, const InputSettings& settings)
{
    const float r = colourRadius(windowSize, settings);
    const float width = static_cast<float>(windowSize.x);
    const float height = static_cast<float>(windowSize.y);
    redCircle.setPosition({r, height - r});
    redCircle.setRadius(r);
    blueCircle.setPosition({width - r, height - r});
    blueCircle.setRadius(r);
}

void TouchControls::draw(zup::Window&) {}
