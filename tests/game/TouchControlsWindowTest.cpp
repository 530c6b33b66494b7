/*
 * Tests the on-screen touch controls: the red and blue circles in the bottom corners, the pause
 * circle and its icon at the top left, and how touches set and clear touch-action flags on an
 * InputController. The fixture fixes DPI at 96 and the UI scale at 1, and stocks its resource
 * store with an eight-frame icon sheet before any TouchControls is built. Each test builds
 * TouchControls from the fixture's resources, input and settings plus a window size, then drives
 * onTouchBegan and onTouchEnded and reads the flags back from the InputController.
 */
#include "game/TouchControls.hpp"

#include "app/GuiSize.hpp"
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "framework/Clip.hpp"
#include "framework/Error.hpp"
#include "framework/ResourceManager.hpp"
#include "support/FakeDevices.hpp"

#include "app/InputDevices.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

sf::Event::TouchEvent touch(unsigned int finger, int x, int y)
{
    return {finger, x, y};
}

// The icon sheet of the touch controls: a texture of eight 10 x 10 pictures,
// and a clip of the first `frames` of them.
void addIcons(zup::ResourceManager& store, int frames)
{
    sf::Texture texture;
    ASSERT_TRUE(texture.create(80, 10));
    ASSERT_TRUE(store.insert("pixel-ui-icons.png", std::move(texture)));
    zup::Clip clip;
    // Frames are 10 x 10 in a region frames * 10 wide, so a clip of 7 lacks the frame at index 7
    // that the controls ask for.
    clip.init({10, 10}, {0, 0, frames * 10, 10}, 0, {0, 0});
    ASSERT_TRUE(store.insert("pixel-ui-icons.png.clip", std::move(clip)));
}

class TouchControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // 96 DPI: the title bar, and so the pause circle's radius, is 31 pixels.
        setDpiSource([] { return 96u; });
        setUiScale(1.f);
        ASSERT_NO_FATAL_FAILURE(addIcons(resources, 8));
    }
    // The DPI source is process-wide, so it is reset here so that later tests do not inherit the
    // 96 DPI stub.
    void TearDown() override { setDpiSource(nullptr); }

    zup::ResourceManager resources;
    testing_support::FakeDevices devices;
    BindingSettings bindings;
    InputController input{bindings, devices};
    InputSettings settings;
};

TEST_F(TouchControlsTest, AreasSitInTheCornersAndFollowTheWindow)
{
    TouchControls controls(resources, input, settings, {900, 600});
    // Each circle sits one radius in from its corner: 60 from the left and 600 - 60 = 540 down,
    // and blue at 900 - 60 = 840.
    EXPECT_EQ(controls.redCircle().getPosition(), sf::Vector2f(60, 540));
    EXPECT_FLOAT_EQ(controls.redCircle().getRadius(), 60.f);
    EXPECT_EQ(controls.blueCircle().getPosition(), sf::Vector2f(840, 540));
    EXPECT_EQ(controls.pauseCircle().getPosition(), sf::Vector2f(31, 31));
    EXPECT_FLOAT_EQ(controls.pauseCircle().getRadius(), 31.f);
    // The eighth frame (index 7), scaled by 3.1 so its 10 pixels span 31, and centred on the pause
    // circle through the origin (5, 5).
    EXPECT_EQ(controls.icon().getTextureRect(), sf::IntRect(70, 0, 10, 10));
    EXPECT_EQ(controls.icon().getScale(), sf::Vector2f(3.1f, 3.1f));
    EXPECT_EQ(controls.icon().getOrigin(), sf::Vector2f(5, 5));
    EXPECT_EQ(controls.icon().getPosition(), sf::Vector2f(31, 31));

    settings.touchControlsSize = 0.5f;
    // At size 0.5 in a 1000-pixel-high window the radius is 50, giving (50, 950) and (1500 - 50,
    // 950); the pause circle does not move.
    controls.relayout({1500, 1000}, settings);
    EXPECT_EQ(controls.redCircle().getPosition(), sf::Vector2f(50, 950));
    EXPECT_FLOAT_EQ(controls.blueCircle().getRadius(), 50.f);
    EXPECT_EQ(controls.blueCircle().getPosition(), sf::Vector2f(1450, 950));
    EXPECT_EQ(controls.pauseCircle().getPosition(), sf::Vector2f(31, 31));
}

TEST_F(TouchControlsTest, EachTouchSetsTheFlagOfItsArea)
{
    TouchControls controls(resources, input, settings, {900, 600});
    struct TouchCase {
        const char* name;
        int x, y;
        std::int32_t action;
    };
    const TouchCase cases[] = {
        {"red", 60, 540, InputAction::MagnetizeRed},
        {"blue", 850, 550, InputAction::MagnetizeBlue},
        {"pause", 20, 20, InputAction::Back},
        {"elsewhere", 450, 300, InputAction::Start},
        {"pause rim is outside", 0, 31, InputAction::Start}, // 31 pixels from the centre, on the rim
        {"red rim is outside", 60, 480, InputAction::Start}, // 60 pixels above the red centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input.clearTouchActions();
        controls.onTouchBegan(touch(3, c.x, c.y));
        for (const int action :
             {InputAction::MagnetizeRed, InputAction::MagnetizeBlue, InputAction::Back, InputAction::Start}) {
            // Exactly one of the four flags is set, the case's own; a touch outside every circle
            // sets Start.
            EXPECT_EQ(input.hasTouchAction(action), c.action == action) << action;
        }
        // The finger remembers its action: lifting it clears that flag.
        controls.onTouchEnded(touch(3, 0, 0));
        // The loop runs over every action up to InputAction::count, not just the four above, so no
        // stray flag survives the lift.
        for (int action = 0; action < InputAction::count; ++action) {
            EXPECT_FALSE(input.hasTouchAction(action)) << action;
        }
    }
}

TEST_F(TouchControlsTest, RedComesBeforePauseWhereTheyOverlap)
{
    settings.touchControlsSize = 10.f;
    // At size 10 in a 150 x 100 window the red circle reaches over the pause corner, so (20, 20)
    // lies inside both circles.
    TouchControls controls(resources, input, settings, {150, 100});
    ASSERT_TRUE(zup::isPointInCircle(controls.pauseCircle(), {20, 20}));
    controls.onTouchBegan(touch(0, 20, 20));
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeRed));
    EXPECT_FALSE(input.hasTouchAction(InputAction::Back));
}

TEST_F(TouchControlsTest, FingersReleaseWhatTheyPressed)
{
    TouchControls controls(resources, input, settings, {900, 600});
    controls.onTouchBegan(touch(1, 60, 540));
    controls.onTouchBegan(touch(2, 850, 550));
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeRed));
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeBlue));
    EXPECT_TRUE(input.isMagnetizeRedActive());

    // Wherever the finger is lifted, its own action ends.
    controls.onTouchEnded(touch(1, 850, 550));
    EXPECT_FALSE(input.hasTouchAction(InputAction::MagnetizeRed));
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeBlue));
    // The entry stays: lifting the finger again releases red again.
    input.setTouchAction(InputAction::MagnetizeRed, true);
    controls.onTouchEnded(touch(1, 0, 0));
    EXPECT_FALSE(input.hasTouchAction(InputAction::MagnetizeRed));

    // A finger that never began clears the pause flag.
    input.setTouchAction(InputAction::Back, true);
    controls.onTouchEnded(touch(7, 0, 0));
    EXPECT_FALSE(input.hasTouchAction(InputAction::Back));
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeBlue));

    // The same finger number again overwrites its entry.
    controls.onTouchBegan(touch(1, 450, 300));
    input.setTouchAction(InputAction::MagnetizeRed, true);
    controls.onTouchEnded(touch(1, 0, 0));
    EXPECT_FALSE(input.hasTouchAction(InputAction::Start));
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeRed));
}

TEST_F(TouchControlsTest, NeedsTheIconAndEightFrames)
{
    zup::ResourceManager empty;
    // With no icon resources at all, construction throws zup::Exception; with a clip one frame
    // short, it throws std::out_of_range.
    EXPECT_THROW(TouchControls(empty, input, settings, {900, 600}), zup::Exception);

    zup::ResourceManager shortClip;
    ASSERT_NO_FATAL_FAILURE(addIcons(shortClip, 7));
    EXPECT_THROW(TouchControls(shortClip, input, settings, {900, 600}), std::out_of_range);
}

} // namespace
