// Levels played through the game's states: attempts, the transition after
// them, the wrapper that restarts, and which message each state consumes.
#include "game/GameTestSupport.hpp"

#include "game/AppMessage.hpp"
#include "game/LevelResult.hpp"
#include "game/states/AppStateGame.hpp"
#include "game/states/AppStateGameWrapper.hpp"
#include "game/states/AppStateLevelEndTransition.hpp"
#include "screens/AppStateLevelEnd.hpp"
#include "screens/AppStatePause.hpp"
#include "support/AppTestAccess.hpp"
#include "support/Clicks.hpp"
#include "support/Pixels.hpp"
#include "support/Screenshots.hpp"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace {

using game_testing::configFor;
using game_testing::frame;
using game_testing::runUntilCount;
using testing::ElementsAre;
using testing::IsEmpty;

class LevelPlay : public game_testing::GameWindowTest {
protected:
    void restartStack()
    {
        app->clearStack();
        received.clear();
        app->pushState<testing_support::BottomState>(received);
    }
};

using testing_support::countColour;

TEST_F(LevelPlay, WinningShowsTheCircleThenTheLevelEnd)
{
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("goal.json", 3));
    keys.keys = {sf::Keyboard::Space, sf::Keyboard::A}; // start, and hold red beside the red magnet

    frame(*app);
    ASSERT_EQ(app->stateCount(), 3u) << "the wrapper pushes the first attempt";
    int playFrames = 0;
    ASSERT_TRUE(runUntilCount(*app, 4, 2000, &playFrames)) << "the ball never reached the goal";
    EXPECT_GT(playFrames, 10);
    EXPECT_TRUE(settings.save.times.empty()) << "nothing is recorded before the level-end screen";

    int circleFrames = 0;
    ASSERT_TRUE(runUntilCount(*app, 5, 200, &circleFrames));
    EXPECT_EQ(circleFrames, 121) << "one second of frames, the first of which adds nothing";
    ASSERT_EQ(settings.save.times.size(), 4u);
    // The time runs from the frame after the start to the frame of the goal.
    EXPECT_NEAR(settings.save.times[3], static_cast<float>(playFrames - 1) * 0.008333f, 0.02f);
    EXPECT_THAT(received, IsEmpty());

    sf::Image picture;
    frame(*app, &picture);
    EXPECT_TRUE(testing_support::saveScreenshot(picture, "level-end.png"));

    // "continue" goes back through the transition, the attempt and the wrapper.
    const auto next = game_testing::findButton(*gui->gui.getContainer(), "continue");
    ASSERT_NE(next, nullptr);
    testing_support::click(gui->gui, *next);
    frame(*app);
    EXPECT_EQ(app->stateCount(), 1u);
    EXPECT_THAT(received, ElementsAre(messageText<PopIfNotLevelSelection>()));
}

TEST_F(LevelPlay, LosingRestartsTheLevelInItsWrapper)
{
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("spike.json", 2));
    keys.keys = {sf::Keyboard::Space};

    ASSERT_TRUE(runUntilCount(*app, 4, 1000)) << "the ball never touched the spike";
    int circleFrames = 0;
    ASSERT_TRUE(runUntilCount(*app, 2, 200, &circleFrames)) << "RestartLevel stops at the wrapper";
    EXPECT_EQ(circleFrames, 121);
    EXPECT_THAT(received, IsEmpty());
    EXPECT_TRUE(settings.save.times.empty());

    frame(*app);
    EXPECT_EQ(app->stateCount(), 3u) << "the next frame starts a new attempt";
    // The held start key started the first attempt only; the new one waits.
    ASSERT_FALSE(runUntilCount(*app, 4, 200));
    keys.keys.clear();
    frame(*app);
    keys.keys = {sf::Keyboard::Space};
    EXPECT_TRUE(runUntilCount(*app, 4, 1000)) << "and once started it falls onto the spike again";
}

TEST_F(LevelPlay, HintCardOnlyBeforeTheFirstAttempt)
{
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("hint.json", 0, true));
    frame(*app);
    ASSERT_EQ(app->stateCount(), 4u) << "the hint card lies above the first attempt";

    app->popState(""); // the card's "continue"
    zup::AppTestAccess::applyRequests(*app);
    EXPECT_EQ(app->stateCount(), 3u) << "the attempt takes the empty message";

    app->popState(messageText<RestartLevel>()); // the pause screen's "restart level"
    zup::AppTestAccess::applyRequests(*app);
    ASSERT_EQ(app->stateCount(), 2u);
    frame(*app);
    EXPECT_EQ(app->stateCount(), 3u) << "the second attempt comes without the card";

    // Hints switched off, or a level without labels: no card either.
    restartStack();
    settings.features.showHints = false;
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("hint.json", 0, true));
    frame(*app);
    EXPECT_EQ(app->stateCount(), 3u);
    restartStack();
    settings.features.showHints = true;
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("goal.json", 0, true));
    frame(*app);
    EXPECT_EQ(app->stateCount(), 3u);
}

TEST_F(LevelPlay, BackPausesAndTheEmptyMessageResumes)
{
    app->pushState<AppStateGame>(*gui, settings, configFor("goal.json"));
    keys.keys = {sf::Keyboard::Escape};
    frame(*app);
    ASSERT_EQ(app->stateCount(), 3u) << "the pause screen is on top";
    app->popState(""); // "resume game"
    zup::AppTestAccess::applyRequests(*app);
    EXPECT_EQ(app->stateCount(), 2u);
    frame(*app);
    EXPECT_EQ(app->stateCount(), 2u) << "a held Back pauses once per press";
}

TEST_F(LevelPlay, LosingTheFocusPausesOnlyARunningAttempt)
{
    app->pushState<AppStateGame>(*gui, settings, configFor("goal.json"));
    // Before the start nothing changes; start and red from another program
    // do nothing, nor once the focus is back while they are still held.
    keys.keys = {sf::Keyboard::Space, sf::Keyboard::A};
    for (const bool focused : {false, true}) {
        keys.focused = focused;
        for (int i = 0; i < 200; ++i) {
            frame(*app);
        }
        ASSERT_EQ(app->stateCount(), 2u) << (focused ? "started by a start key held from elsewhere" : "paused");
    }

    keys.keys = {sf::Keyboard::A};
    frame(*app);
    keys.keys = {sf::Keyboard::Space, sf::Keyboard::A};
    constexpr int framesBefore = 10;
    for (int i = 0; i < framesBefore; ++i) {
        frame(*app);
    }
    ASSERT_EQ(app->stateCount(), 2u) << "the goal is further away";
    gui->jukebox.playSong("game-meadow.ogg");
    keys.focused = false;
    frame(*app);
    ASSERT_EQ(app->stateCount(), 3u) << "the pause screen is on top";
    // The song waits too (SongFocusWindowTest follows it on every screen).
    EXPECT_EQ(gui->jukebox.music.getStatus(), sf::Music::Paused);
    gui->jukebox.music.stop();
    for (int i = 0; i < 300; ++i) {
        frame(*app);
    }
    ASSERT_EQ(app->stateCount(), 3u);

    keys.focused = true;
    app->popState(""); // "resume game"
    zup::AppTestAccess::applyRequests(*app);
    int framesAfter = 0;
    ASSERT_TRUE(runUntilCount(*app, 3, 2000, &framesAfter)) << "the ball never reached the goal";
    ASSERT_TRUE(runUntilCount(*app, 4, 200)) << "the level-end screen";
    ASSERT_FALSE(settings.save.times.empty());
    // None of the paused frames is in the time: neither the start's own frame
    // nor the one that pushed the pause screen is timed.
    EXPECT_NEAR(settings.save.times[0], static_cast<float>(framesBefore - 1 + framesAfter) * 0.008333f, 0.005f);
}

// Back or a lost focus in exactly the frame whose step ends the attempt: the
// pause comes first, and the end plays out after "resume game" as it would
// have without the pause.
TEST_F(LevelPlay, APauseInTheFrameOfTheEndDefersTheEnd)
{
    struct Case {
        const char* what;
        const char* level;
        std::set<int> playKeys;
        bool byFocus; // else by Back
        bool won;
    };
    const Case cases[] = {
        {"Back at death", "spike.json", {sf::Keyboard::Space}, false, false},
        {"lost focus at death", "spike.json", {sf::Keyboard::Space}, true, false},
        {"Back at win", "goal.json", {sf::Keyboard::Space, sf::Keyboard::A}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto startLevel = [&] {
            restartStack();
            gui->input = InputController(settings.bindings, keys); // no press latched from the run before
            keys.focused = true;
            keys.keys = c.playKeys;
            app->pushState<AppStateGameWrapper>(*gui, settings, configFor(c.level, 3));
            frame(*app); // the wrapper pushes the attempt
        };
        startLevel();
        int playFrames = 0;
        ASSERT_TRUE(runUntilCount(*app, 4, 2000, &playFrames)) << "the attempt never ended";

        startLevel();
        for (int i = 1; i < playFrames; ++i) {
            frame(*app);
        }
        ASSERT_EQ(app->stateCount(), 3u);
        if (c.byFocus) {
            keys.focused = false;
        } else {
            keys.keys.insert(sf::Keyboard::Escape);
        }
        frame(*app);
        EXPECT_EQ(app->stateCount(), 4u) << "one screen above the attempt";
        EXPECT_NE(dynamic_cast<AppStatePause*>(&zup::AppTestAccess::top(*app)), nullptr);

        // Played on as a player would: "resume game" on the pause screen,
        // "continue" on the level end, nothing while the circle grows.
        keys.focused = true;
        keys.keys = c.playKeys;
        int restarts = 0;
        int circles = 0;
        const zup::AppState* lastTop = nullptr;
        for (int i = 0; i < 600 && app->stateCount() > 1; ++i) {
            zup::AppState& top = zup::AppTestAccess::top(*app);
            if (&top != lastTop && dynamic_cast<AppStateLevelEndTransition*>(&top) != nullptr) {
                ++circles;
            }
            lastTop = &top;
            const char* caption = dynamic_cast<AppStatePause*>(&top) != nullptr      ? "resume game"
                                  : dynamic_cast<AppStateLevelEnd*>(&top) != nullptr ? "continue"
                                                                                     : nullptr;
            if (caption != nullptr) {
                const auto button = game_testing::findButton(*gui->gui.getContainer(), caption);
                ASSERT_NE(button, nullptr) << caption;
                testing_support::click(gui->gui, *button);
            }
            frame(*app);
            restarts += app->stateCount() == 2 ? 1 : 0;
        }
        EXPECT_EQ(circles, 1);
        if (c.won) {
            EXPECT_EQ(restarts, 0);
            EXPECT_THAT(received, ElementsAre(messageText<PopIfNotLevelSelection>())) << "back at the level select";
        } else {
            EXPECT_EQ(restarts, 1);
            EXPECT_EQ(app->stateCount(), 3u) << "a fresh attempt waits for its start";
            EXPECT_THAT(received, IsEmpty());
        }
    }
}

TEST_F(LevelPlay, PictureOfARealLevel)
{
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("red-held-wins.json"));
    keys.keys = {sf::Keyboard::Space, sf::Keyboard::A};
    for (int i = 0; i < 40; ++i) {
        frame(*app);
    }
    sf::Image picture;
    frame(*app, &picture);
    EXPECT_TRUE(testing_support::saveScreenshot(picture, "game-scene.png"));

    const sf::Color textColour(255, 241, 232);
    EXPECT_GT(countColour(picture, textColour, {380, 8, 200, 40}), 20) << "the time at the top";
    EXPECT_GT(countColour(picture, sf::Color(255, 0, 0), {0, 0, 960, 540}), 20) << "the red ring";
    EXPECT_NE(picture.getPixel(20, 20), sf::Color::Black) << "the background";

    // Paused: the level stands lightened under the menu, without its HUD.
    keys.keys = {sf::Keyboard::Escape};
    frame(*app);
    ASSERT_EQ(app->stateCount(), 4u);
    sf::Image paused;
    frame(*app, &paused);
    EXPECT_TRUE(testing_support::saveScreenshot(paused, "pause.png"));
    EXPECT_EQ(countColour(paused, textColour, {380, 8, 200, 40}), 0) << "no time under the pause menu";
    keys.keys.clear();
    const auto restart = game_testing::findButton(*gui->gui.getContainer(), "restart level");
    ASSERT_NE(restart, nullptr);
    testing_support::click(gui->gui, *restart);
    frame(*app);
    EXPECT_EQ(app->stateCount(), 2u) << "restarted in the wrapper";

    // A fresh level with hints allowed: the card over the waiting level.
    app->clearStack();
    app->pushState<testing_support::BottomState>(received);
    app->pushState<AppStateGameWrapper>(*gui, settings, configFor("red-held-wins.json", 10, true));
    frame(*app);
    ASSERT_EQ(app->stateCount(), 4u);
    sf::Image hint;
    frame(*app, &hint);
    EXPECT_TRUE(testing_support::saveScreenshot(hint, "hint.png"));
}

// Each receiver on a stack of [bottom, receiver, top]: the top pops with the
// message, and the receiver either keeps it or pops with it in turn.
TEST_F(LevelPlay, EachStateConsumesOnlyItsOwnMessage)
{
    const std::string restart = messageText<RestartLevel>();
    const std::string levelSelection = messageText<PopIfNotLevelSelection>();
    const std::string menu = messageText<PopIfNotMenu>();
    const std::vector<std::string> messages{"", restart, levelSelection, menu, "struct Other"};

    struct Receiver {
        const char* name;
        std::function<void()> push;
        std::string consumed; // the one message it keeps; "-" for none
    };
    const std::vector<Receiver> receivers{
        {"wrapper", [&] { app->pushState<AppStateGameWrapper>(*gui, settings, configFor("goal.json")); }, restart},
        {"game", [&] { app->pushState<AppStateGame>(*gui, settings, configFor("goal.json")); }, ""},
        {"transition", [&] { app->pushState<AppStateLevelEndTransition>(*gui, settings, LevelResult{}); }, "-"},
    };
    for (const Receiver& receiver : receivers) {
        for (const std::string& message : messages) {
            SCOPED_TRACE(std::string(receiver.name) + " receives '" + message + "'");
            restartStack();
            receiver.push();
            std::vector<std::string> ignored;
            app->pushState<testing_support::BottomState>(ignored);
            app->popState(message);
            zup::AppTestAccess::applyRequests(*app);
            if (message == receiver.consumed) {
                EXPECT_EQ(app->stateCount(), 2u);
                EXPECT_THAT(received, IsEmpty());
            } else {
                EXPECT_EQ(app->stateCount(), 1u);
                EXPECT_THAT(received, ElementsAre(message)) << "passed on byte for byte";
            }
        }
    }
}

} // namespace
