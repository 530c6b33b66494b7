/*
 * Hit-tests touches against three circles and turns each one into an InputController touch action.
 * A touch sets its action when it begins. It clears the same action when it ends, using the
 * finger-to-action map. The constructor lays out the red and blue circles through relayout. It
 * then sizes the pause circle and its icon from the title bar height.
 */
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

// Index into the icon clip's frames that is used for the pause icon.
constexpr int pauseIconFrame = 7;

// Example: a 1500-pixel-wide window with a size setting of 1.0 gives 1500 / 15 * 1.0 = 100.
float colourRadius(const sf::Vector2u& windowSize, const InputSettings& settings)
{
    return static_cast<float>(windowSize.x) / 15.f * settings.touchControlsSize;
}

} // namespace

TouchControls::TouchControls(zup::ResourceManager& resources, InputController& input, const InputSettings& settings,
                             const sf::Vector2u& windowSize)
    : inputController_(input), icon_(resources.get<sf::Texture>(asset_id::iconSheet))
{
    relayout(windowSize, settings);

    // The pause circle uses the title bar height for both its radius and its offset, so it does
    // not follow relayout.
    const float unit = static_cast<float>(getTitleBarHeight());
    pauseCircle_.setRadius(unit);
    pauseCircle_.setPosition({unit, unit});

    const auto& clip = resources.get<zup::Clip>(asset_id::iconClip);
    // at throws when the clip has no frame with this index.
    const sf::IntRect frame = clip.frames.at(pauseIconFrame);
    icon_.setTextureRect(frame);
    // The width and height check keeps an empty frame from dividing by zero. The scale draws the
    // frame at the circle's radius in each direction.
    if (frame.width > 0 && frame.height > 0) {
        icon_.setScale(pauseCircle_.getRadius() / static_cast<float>(frame.width),
                       pauseCircle_.getRadius() / static_cast<float>(frame.height));
    }
    // The integer halves put the origin at the frame's centre, rounded down for odd sizes. The
    // icon therefore sits centred on the circle's position.
    icon_.setOrigin(static_cast<float>(frame.width / 2), static_cast<float>(frame.height / 2));
    icon_.setPosition(pauseCircle_.getPosition());
}

void TouchControls::onTouchBegan(const sf::Event::TouchEvent& touch)
{
    const sf::Vector2f point(static_cast<float>(touch.x), static_cast<float>(touch.y));
    // Overlapping areas (a very small window) go to the first in this order.
    std::int32_t action = InputAction::Start;
    if (zup::isPointInCircle(redCircle_, point)) {
        action = InputAction::MagnetizeRed;
    } else if (zup::isPointInCircle(blueCircle_, point)) {
        action = InputAction::MagnetizeBlue;
    } else if (zup::isPointInCircle(pauseCircle_, point)) {
        action = InputAction::Back;
    }
    // A finger that touches again overwrites its earlier entry. Its release then clears the newer
    // action.
    fingers_[touch.finger] = action;
    inputController_.setTouchAction(action, true);
}

void TouchControls::onTouchEnded(const sf::Event::TouchEvent& touch)
{
    // A finger that never began counts as action 0.
    inputController_.setTouchAction(fingers_[touch.finger], false);
}

void TouchControls::relayout(const sf::Vector2u& windowSize, const InputSettings& settings)
{
    const float r = colourRadius(windowSize, settings);
    const float width = static_cast<float>(windowSize.x);
    const float height = static_cast<float>(windowSize.y);
    // The red circle's position is r in from the left edge and r up from the bottom edge, mirrored
    // on the right for blue.
    redCircle_.setPosition({r, height - r});
    redCircle_.setRadius(r);
    blueCircle_.setPosition({width - r, height - r});
    blueCircle_.setRadius(r);
}

void TouchControls::draw(zup::Window&) {}
