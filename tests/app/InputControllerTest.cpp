/*
 * Tests InputController against FakeDevices. Edge queries report a press once, while held queries
 * report it on every frame. The tests cover how window focus gates all device input, how the
 * in-game and menu binding maps merge, axis halves with a deadzone, cursor direction, unbound
 * actions and unknown axes, and touch flags that answer without polling. Each test changes the
 * fake's keys, buttons, axes, focus or connection between calls, so that each round of queries
 * stands for one frame.
 */
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "support/FakeDevices.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using testing_support::FakeDevices;

class InputControllerTest : public ::testing::Test {
protected:
    FakeDevices devices;
    BindingSettings defaults;
    // The controller on default bindings. A test that needs other bindings builds its own over the
    // same fake devices.
    InputController input{defaults, devices};
};

// One query per frame over a sequence of key states.
TEST_F(InputControllerTest, EdgeAndHeldQueriesOverFrames)
{
    struct Frame {
        bool held;
        bool edge;       // what the edge query answers
        bool continuous; // what a held query answers, asked on its own
    };
    // Frame 1 is a fresh press, so both queries are true. In frames 2 and 3 it is still held, so
    // only the held query stays true. After the release in frame 4, the press in frame 5 counts as
    // an edge again.
    const std::vector<Frame> frames{
        {false, false, false}, {true, true, true},    {true, false, true},
        {true, false, true},   {false, false, false}, {true, true, true},
    };
    // Two controllers, so that one's edge tracking cannot change the other's held answers.
    InputController edgeOnly{defaults, devices};
    InputController heldOnly{defaults, devices};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Space is what the start query reads and A what the red query reads; a held frame presses
        // both.
        devices.keys = frames[i].held ? std::set<int>{sf::Keyboard::Space, sf::Keyboard::A} : std::set<int>{};
        EXPECT_EQ(edgeOnly.isStartTriggered(), frames[i].edge);
        EXPECT_EQ(heldOnly.isMagnetizeRedActive(), frames[i].continuous);
    }
}

TEST_F(InputControllerTest, HeldQueryAfterAnEdgeQueryOfTheSamePress)
{
    devices.keys = {sf::Keyboard::A};
    // A second argument of true asks the held query, false the edge query. The held query
    // answering first does not stop the edge query from seeing the same press as new.
    EXPECT_TRUE(input.isActionTriggered(InputAction::MagnetizeRed, true));
    EXPECT_TRUE(input.isActionTriggered(InputAction::MagnetizeRed, false));
    // The press has been reported by an edge query: held queries stay quiet
    // until it ends.
    EXPECT_FALSE(input.isActionTriggered(InputAction::MagnetizeRed, true));
    // The named held query behaves like the held form of the general query.
    EXPECT_FALSE(input.isMagnetizeRedActive());
    devices.keys.clear();
    EXPECT_FALSE(input.isMagnetizeRedActive());
    devices.keys = {sf::Keyboard::A};
    // After the release, a new press is answered by the held query, and again on the next frame.
    EXPECT_TRUE(input.isMagnetizeRedActive());
    EXPECT_TRUE(input.isMagnetizeRedActive());
}

// The devices report the whole display. While another window has the
// keyboard nothing the player holds reaches the game; when the focus comes
// back, what is held counts at once, a press only once it is pressed anew.
TEST_F(InputControllerTest, OnlyTheFocusedWindowIsPlayed)
{
    // Every edge query the game uses for start and menus. Each must wait for a fresh press once
    // the focus returns.
    const std::vector<std::pair<const char*, std::function<bool()>>> presses{
        {"start", [this] { return input.isStartTriggered(); }},
        {"back", [this] { return input.isBackTriggered(); }},
        {"confirm", [this] { return input.isConfirmTriggered(); }},
        {"cycle left", [this] { return input.isMenuCycleLeftTriggered(); }},
        {"cycle right", [this] { return input.isMenuCycleRightTriggered(); }},
    };
    // Holds keys and joystick buttons for every listed query, red and blue together, and the Y
    // axis at full down for the cursor.
    const auto holdEverything = [this] {
        devices.keys = {sf::Keyboard::Space, sf::Keyboard::Escape, sf::Keyboard::A, sf::Keyboard::D};
        devices.joystickButtons = {0, 4, 5, 6};
        devices.axes[sf::Joystick::Y] = 100.f; // the cursor down
    };

    holdEverything();
    // Two unfocused frames. Nothing may answer, and nothing may be recorded that would count
    // later.
    devices.focused = false;
    for (int frame = 0; frame < 2; ++frame) {
        for (const auto& [name, query] : presses) {
            EXPECT_FALSE(query()) << name;
        }
        EXPECT_FALSE(input.isMagnetizeRedActive());
        EXPECT_FALSE(input.isMagnetizeBlueActive());
        EXPECT_EQ(input.getCursorDirection(), sf::Vector2f(0.f, 0.f));
    }
    // The options screen's key capture reads the devices through the controller.
    EXPECT_FALSE(input.devices().isKeyPressed(sf::Keyboard::Space));
    // Buttons are masked through the controller's device view too, and the axis reads as centred.
    EXPECT_FALSE(input.devices().isJoystickButtonPressed(0, 0));
    EXPECT_EQ(input.devices().getJoystickAxisPosition(0, sf::Joystick::Y), 0.f);

    // On focus return the held queries answer at once, and the Y axis at 100 percent gives a
    // cursor of 1 downward. The edge queries treat these presses as already seen.
    devices.focused = true;
    EXPECT_TRUE(input.isMagnetizeRedActive());
    EXPECT_TRUE(input.isMagnetizeBlueActive());
    EXPECT_EQ(input.getCursorDirection(), sf::Vector2f(0.f, 1.f));
    for (const auto& [name, query] : presses) {
        EXPECT_FALSE(query()) << name << " held since another window had the focus";
    }
    // Only a release followed by a new press lets the edge queries fire.
    devices.keys.clear();
    devices.joystickButtons.clear();
    for (const auto& [name, query] : presses) {
        EXPECT_FALSE(query()) << name;
    }
    holdEverything();
    for (const auto& [name, query] : presses) {
        EXPECT_TRUE(query()) << name << " pressed anew";
    }

    // A press made and ended elsewhere leaves nothing behind.
    devices.keys.clear();
    devices.joystickButtons.clear();
    // Leaves start released, so that the next press in focus would be fresh.
    EXPECT_FALSE(input.isStartTriggered());
    // A press and release made entirely while unfocused must not count after the focus returns;
    // only the next press in focus fires.
    devices.focused = false;
    devices.keys = {sf::Keyboard::Space};
    EXPECT_FALSE(input.isStartTriggered());
    devices.keys.clear();
    EXPECT_FALSE(input.isStartTriggered());
    devices.focused = true;
    EXPECT_FALSE(input.isStartTriggered());
    devices.keys = {sf::Keyboard::Space};
    EXPECT_TRUE(input.isStartTriggered());
}

TEST_F(InputControllerTest, BothMapsMergeByKindOfInput)
{
    BindingSettings bindings;
    // Each binding pairs a key or mouse button with a joystick button or axis, and std::monostate
    // leaves a side unbound.
    bindings.ingameBindings = {{InputAction::MagnetizeRed, {sf::Keyboard::A, std::monostate{}}},
                               {InputAction::MagnetizeBlue, {sf::Keyboard::D, 2u}}};
    bindings.menuBindings = {
        {InputAction::MagnetizeRed, {sf::Mouse::Left, std::monostate{}}},  // adds a mouse button beside the key
        {InputAction::MagnetizeBlue, {sf::Keyboard::F, std::monostate{}}}, // replaces the key, keeps the button
        {InputAction::CursorRight, {std::monostate{}, std::monostate{}}},  // nothing bound: no entry
    };
    // The menu entries merge into the in-game ones by kind of input. A key replaces a key, a mouse
    // button sits beside a key, and an entry with both sides empty adds no action.
    const InputController merged{bindings, devices};

    // Only the two magnet actions remain, because both lists were assigned whole.
    ASSERT_EQ(merged.actions().size(), 2u);
    const ActionBinding& red = merged.actions().at(InputAction::MagnetizeRed);
    EXPECT_EQ(red.key, sf::Keyboard::A);
    EXPECT_EQ(red.mouseButton, sf::Mouse::Left);
    // Red has no joystick side, which reads as button 32 and axis 8; blue has no mouse side, which
    // reads as sf::Mouse::ButtonCount.
    EXPECT_EQ(red.joystickButton, 32u);
    EXPECT_EQ(red.axis, 8);
    const ActionBinding& blue = merged.actions().at(InputAction::MagnetizeBlue);
    EXPECT_EQ(blue.key, sf::Keyboard::F);
    EXPECT_EQ(blue.joystickButton, 2u);
    EXPECT_EQ(blue.mouseButton, sf::Mouse::ButtonCount);

    devices.mouseButtons = {sf::Mouse::Left};
    // The merged action answers to its mouse button, and separately to its key.
    EXPECT_EQ(merged.getActionValue(InputAction::MagnetizeRed), 1.f);
    devices.mouseButtons.clear();
    devices.keys = {sf::Keyboard::A};
    EXPECT_EQ(merged.getActionValue(InputAction::MagnetizeRed), 1.f);
}

TEST_F(InputControllerTest, AxisHalvesAndDeadzone)
{
    struct Case {
        float position; // percent, as the library reports it
        int direction;
        float value;
        bool active; // for the edge query
    };
    // The deadzone is 0.1. At 5 percent the axis is inside it and reads 0, while 10 percent
    // already passes as 0.1. Direction 0 takes the negative half and 1 the positive half, so
    // pushing the other way reads 0; direction 2 matches neither half. The edge query fires at 0.6
    // and 1 but not at 0.5 or below.
    const std::vector<Case> cases{
        {5.f, 1, 0.f, false},    {10.f, 1, 0.1f, false}, {-60.f, 0, 0.6f, true},
        {-40.f, 0, 0.4f, false}, {100.f, 0, 0.f, false}, {-100.f, 1, 0.f, false},
        {80.f, 2, 0.f, false},   {100.f, 1, 1.f, true},  {50.f, 1, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << "% direction " << c.direction);
        BindingSettings bindings;
        bindings.ingameBindings = {
            {InputAction::MagnetizeRed, {std::monostate{}, GamepadAxis{sf::Joystick::Z, c.direction}}}};
        // So that only the in-game axis binding makes up the action.
        bindings.menuBindings.clear();
        // A fresh controller per case, so no edge state carries over from an earlier case.
        InputController controller{bindings, devices};
        devices.axes[sf::Joystick::Z] = c.position;
        EXPECT_FLOAT_EQ(controller.getAxisValue(controller.actions().at(InputAction::MagnetizeRed)), c.value);
        EXPECT_FLOAT_EQ(controller.getActionValue(InputAction::MagnetizeRed), c.value);
        EXPECT_EQ(controller.isActionTriggered(InputAction::MagnetizeRed, false), c.active);
    }
    // A disconnected joystick contributes nothing to the value.
    devices.connected = false;
    // The default controller's value for CursorRight reads 0 once the fake reports no joystick.
    EXPECT_EQ(input.getActionValue(InputAction::CursorRight), 0.f);
}

TEST_F(InputControllerTest, CursorDirectionFromAxesAndKeys)
{
    // Axis percentages become the direction directly: -70 and 30 give (-0.7, 0.3), both beyond the
    // 0.1 deadzone.
    devices.axes[sf::Joystick::X] = -70.f;
    devices.axes[sf::Joystick::Y] = 30.f;
    EXPECT_EQ(input.getCursorDirection(), sf::Vector2f(-0.7f, 0.3f));

    BindingSettings bindings;
    // Adds a key to CursorUp. The Y component works as down minus up: the axis still gives 0.3
    // downward and the key a full 1 upward.
    bindings.menuBindings[InputAction::CursorUp] = {sf::Keyboard::Up, std::monostate{}};
    InputController withKey{bindings, devices};
    devices.keys = {sf::Keyboard::Up};
    EXPECT_EQ(withKey.getCursorDirection(), sf::Vector2f(-0.7f, 0.3f - 1.f)); // a key counts in full
}

TEST_F(InputControllerTest, ActionsWithoutBindingsAreNeverActive)
{
    BindingSettings bindings;
    bindings.menuBindings.clear(); // a hand-edited file with an empty list
    InputController controller{bindings, devices};
    devices.keys = {sf::Keyboard::Escape};
    devices.joystickButtons = {0, 4, 5, 6};
    // Every axis at full and several buttons held, yet with no bindings nothing reads them.
    devices.axes.fill(100.f);
    EXPECT_EQ(controller.getCursorDirection(), sf::Vector2f(0.f, 0.f));
    EXPECT_FALSE(controller.isBackTriggered());
    EXPECT_FALSE(controller.isConfirmTriggered());
    EXPECT_FALSE(controller.isMenuCycleLeftTriggered());
    // Out-of-range action numbers also give false and 0.
    EXPECT_FALSE(controller.isActionTriggered(42, true));
    EXPECT_EQ(controller.getActionValue(-1), 0.f);
}

TEST_F(InputControllerTest, UnknownAxisNumbersReadAsCentred)
{
    BindingSettings bindings;
    // Axis numbers 9 and -2 lie outside SFML's joystick axes.
    bindings.ingameBindings = {{InputAction::MagnetizeRed, {std::monostate{}, GamepadAxis{9, 1}}},
                               {InputAction::MagnetizeBlue, {std::monostate{}, GamepadAxis{-2, 0}}}};
    InputController controller{bindings, devices};
    devices.axes.fill(-100.f); // the fake throws if asked about an axis it does not have
    // For red, -100 falls in the other half anyway. For blue it would be full if the axis were
    // read, so a false answer shows the axis is treated as centred.
    EXPECT_EQ(controller.getActionValue(InputAction::MagnetizeRed), 0.f);
    EXPECT_FALSE(controller.isMagnetizeBlueActive());
}

TEST_F(InputControllerTest, TouchFlagsAnswerWithoutPolling)
{
    input.setTouchAction(InputAction::CursorDown, true); // no flag for it
    // The call on CursorDown set no flag for any action.
    for (int action = 0; action < InputAction::count; ++action) {
        EXPECT_FALSE(input.hasTouchAction(action)) << action;
    }

    input.setTouchAction(InputAction::Back, true);
    // polls counts device reads, so a touch answer must leave it at 0.
    devices.polls = 0;
    EXPECT_TRUE(input.isBackTriggered());
    EXPECT_EQ(devices.polls, 0);
    // Back is an edge query: one answer uses its touch flag up.
    EXPECT_FALSE(input.isBackTriggered());

    input.setTouchAction(InputAction::MagnetizeRed, true);
    devices.polls = 0;
    // While red's flag is set, start and red both answer true on every frame without polling.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(input.isStartTriggered());
        EXPECT_TRUE(input.isMagnetizeRedActive());
    }
    EXPECT_EQ(devices.polls, 0);
    EXPECT_TRUE(input.hasTouchAction(InputAction::MagnetizeRed));
    EXPECT_FALSE(input.isMagnetizeBlueActive());

    input.setTouchAction(InputAction::Start, true);
    // With red's flag cleared, only Start's flag is left.
    input.setTouchAction(InputAction::MagnetizeRed, false);
    EXPECT_TRUE(input.isStartTriggered());
    EXPECT_FALSE(input.isStartTriggered()); // the start flag acts once

    input.setTouchAction(InputAction::MagnetizeBlue, true);
    input.setTouchAction(InputAction::Back, true);
    // clearTouchActions drops every pending flag, whether held or edge.
    input.clearTouchActions();
    EXPECT_FALSE(input.isMagnetizeBlueActive());
    EXPECT_FALSE(input.isBackTriggered());
}

TEST_F(InputControllerTest, DefaultBindingsGiveEveryAction)
{
    // The defaults bind every action, with a deadzone of 0.1.
    EXPECT_EQ(input.actions().size(), static_cast<std::size_t>(InputAction::count));
    EXPECT_EQ(input.deadzone(), 0.1f);
    // Each default joystick button is tried alone: 6 is back, 4 is cycle left, and 0 is both
    // confirm and start.
    devices.joystickButtons = {6};
    EXPECT_TRUE(input.isBackTriggered());
    devices.joystickButtons = {4};
    EXPECT_TRUE(input.isMenuCycleLeftTriggered());
    devices.joystickButtons = {0};
    EXPECT_TRUE(input.isConfirmTriggered());
    EXPECT_TRUE(input.isStartTriggered());
    // The X axis at full right is blue, not red.
    devices.axes[sf::Joystick::X] = 100.f;
    EXPECT_TRUE(input.isMagnetizeBlueActive());
    EXPECT_FALSE(input.isMagnetizeRedActive());
}

} // namespace
