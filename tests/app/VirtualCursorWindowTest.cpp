/*
 * Drives a VirtualCursor through an InputController fed by fake stick axes and a scripted mouse
 * pointer inside a 400 by 300 window. The tests check three behaviours: stick motion moves both
 * the cursor and the pointer, clamped to the window; an idle stick adopts whatever spot the
 * pointer reports; and the cursor hides after resting. SetUp builds the pieces in dependency
 * order: window, then an 8 by 8 white texture, then the controller, then the cursor over all of
 * them. placeAt moves the cursor to a known spot between steps with one idle-stick frame.
 */
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "app/VirtualCursor.hpp"
#include "framework/Time.hpp"
#include "framework/Window.hpp"
#include "support/FakeDevices.hpp"
#include "support/FrameTime.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace {

// Reports whatever spot the test stores in reported and records the last spot it is moved to; the
// window argument is ignored by both. movedTo starts at (-1, -1) so a test can tell that no move
// happened at all.
struct ScriptedPointer final : MousePointer {
    sf::Vector2i getPosition(const sf::Window&) const override { return reported; }
    void setPosition(sf::Vector2i position, const sf::Window&) override { movedTo = position; }
    sf::Vector2i reported{0, 0};
    sf::Vector2i movedTo{-1, -1};
};

class VirtualCursorTest : public testing::Test {
protected:
    zup::Window window;
    testing_support::FakeDevices stick; // only the left stick is ever pushed
    ScriptedPointer pointer;
    Settings settings;
    sf::Texture texture;
    std::unique_ptr<InputController> input;
    std::unique_ptr<VirtualCursor> cursor;

    void SetUp() override
    {
        window.open({400, 300}, "cursor", false);
        sf::Image image;
        image.create(8, 8, sf::Color::White);
        texture.loadFromImage(image);
        input = std::make_unique<InputController>(settings.bindings, stick);
        cursor = std::make_unique<VirtualCursor>(window, *input, texture, pointer);
    }

    // Wraps a length in seconds into the zup::Time frame value that update takes.
    static zup::Time frame(float seconds) { return testing_support::frameOf(sf::seconds(seconds)); }

    // Puts the cursor at a spot the way the mouse does: the stick idle for a
    // frame, the pointer reported there.
    void placeAt(sf::Vector2i spot)
    {
        // The axes are saved here and restored at the end, so a push set before the call survives
        // it; test one relies on this to keep X at 100 after placing at 398.
        const auto axes = stick.axes;
        stick.axes.fill(0.f);
        pointer.reported = spot;
        cursor->update(frame(0.01f), 500.f);
        // A failed ASSERT inside a void helper only leaves the helper, which is why callers wrap
        // placeAt in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(cursor->getPosition(), sf::Vector2f(spot));
        stick.axes = axes;
    }
};

TEST_F(VirtualCursorTest, StickMovesTheCursorAndThePointerWithinTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(placeAt({100, 50}));
    stick.axes[sf::Joystick::X] = 100.f;
    cursor->update(frame(0.01f), 500.f);
    // Full deflection 100 for 0.01 s with 500 as the second argument moves 500 * 0.01 = 5 pixels,
    // so 100 becomes 105.
    EXPECT_FLOAT_EQ(cursor->getPosition().x, 105.f);
    EXPECT_FLOAT_EQ(cursor->getPosition().y, 50.f);
    EXPECT_EQ(pointer.movedTo, sf::Vector2i(105, 50));
    EXPECT_EQ(cursor->getTimeSinceMove(), sf::Time::Zero);

    ASSERT_NO_FATAL_FAILURE(placeAt({398, 50}));
    // The restored push would carry 398 to 403; the cursor stops at 400, and a further frame
    // cannot push it past.
    cursor->update(frame(0.01f), 500.f);
    EXPECT_FLOAT_EQ(cursor->getPosition().x, 400.f) << "clamped at the window's width, which is included";
    cursor->update(frame(0.01f), 500.f);
    EXPECT_FLOAT_EQ(cursor->getPosition().x, 400.f);
}

TEST_F(VirtualCursorTest, IdleStickFollowsTheMouseUnclamped)
{
    ASSERT_NO_FATAL_FAILURE(placeAt({10, 10}));
    pointer.reported = {-20, 40};
    cursor->update(frame(0.01f), 500.f);
    EXPECT_EQ(cursor->getPosition(), sf::Vector2f(-20.f, 40.f));
    // The pointer is already there: moving it again would undo a move made
    // since it was read.
    EXPECT_EQ(pointer.movedTo, sf::Vector2i(-1, -1));

    pointer.reported = {0, 0}; // no news: stays where it was, and the pointer with it
    cursor->update(frame(0.01f), 500.f);
    EXPECT_EQ(cursor->getPosition(), sf::Vector2f(-20.f, 40.f));
    // A report equal to the last read counts as no mouse news, so the cursor's own spot is pushed
    // back to the pointer instead.
    EXPECT_EQ(pointer.movedTo, sf::Vector2i(-20, 40));
}

TEST_F(VirtualCursorTest, HidesAfterRestingMoreThanFiveSeconds)
{
    pointer.reported = {30, 30};
    cursor->update(frame(0.01f), 500.f);
    ASSERT_TRUE(cursor->isVisible());
    // Five one-second frames give exactly five seconds at rest; the 0.01 s frame after them
    // crosses the limit, so hiding needs strictly more than five seconds.
    for (int i = 0; i < 5; ++i) {
        cursor->update(frame(1.f), 500.f);
    }
    EXPECT_TRUE(cursor->isVisible()) << "exactly five seconds at rest still shows";
    cursor->update(frame(0.01f), 500.f);
    EXPECT_FALSE(cursor->isVisible());
    pointer.reported = {31, 30};
    cursor->update(frame(0.01f), 500.f);
    EXPECT_TRUE(cursor->isVisible()) << "one pixel of movement shows it again";
}

} // namespace
