// The song and the window's focus on every kind of screen: while another
// program has the focus no song plays, and when the focus comes back the song
// goes on from where it stood. A running attempt waits on the pause screen,
// whose song goes on as any menu's does.
#include "game/GameTestSupport.hpp"

#include "game/states/AppStateGame.hpp"
#include "game/states/AppStateLevelEndTransition.hpp"
#include "screens/AppStateLevelEnd.hpp"
#include "screens/AppStateMainMenu.hpp"
#include "screens/AppStatePause.hpp"
#include "support/AppTestAccess.hpp"

#include <SFML/Audio/Music.hpp>

#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

// After gtest and SFML: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>

namespace {

using game_testing::configFor;
using game_testing::frame;
using namespace std::chrono_literals;

// Well inside every song of the game, far from its beginning: a song started
// again is told apart from one that goes on.
constexpr int songPositionMs = 5000;
// A song that plays on while the focus is away moves by at least this much.
constexpr auto silentWait = 250ms;
constexpr int slackMs = 120;

std::string describe(const sf::Music& music)
{
    const char* status = music.getStatus() == sf::Music::Playing  ? "playing"
                         : music.getStatus() == sf::Music::Paused ? "paused"
                                                                  : "stopped";
    std::ostringstream text;
    text << status << " at " << music.getPlayingOffset().asMilliseconds() << " ms";
    return text.str();
}

class SongFocus : public game_testing::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        setFocus(true);
    }
    void TearDown() override
    {
        setFocus(true);
        XCloseDisplay(display_);
        gui->jukebox.music.stop();
        GameWindowTest::TearDown();
    }

    // As another program takes the keyboard focus and gives it back: the X
    // server moves it (the window hears of it through its events), and the
    // scripted devices answer the game's question about it the same way.
    void setFocus(bool focused)
    {
        const auto own = static_cast<::Window>(window->getRenderWindow().getSystemHandle());
        XSetInputFocus(display_, focused ? own : None, RevertToNone, CurrentTime);
        XSync(display_, False);
        keys.focused = focused;
        for (int i = 0; i < 3; ++i) {
            frame(*app);
        }
    }

    template <typename State> bool onTop() { return dynamic_cast<State*>(&zup::AppTestAccess::top(*app)) != nullptr; }

    sf::Music& music() { return gui->jukebox.music; }
    int offsetMs() { return static_cast<int>(music().getPlayingOffset().asMilliseconds()); }

    Display* display_ = nullptr;
};

TEST_F(SongFocus, TheSongWaitsForTheFocusOnEveryScreen)
{
    struct Screen {
        const char* name;
        std::function<void()> open; // leaves the screen on top with its song playing
        std::function<bool()> shown;
        bool pausesAttempt; // the focus loss leaves the pause screen on top
    };
    const auto attempt = [&](const char* level, std::set<int> held) {
        gui->jukebox.playSong("game-meadow.ogg"); // as the level select does
        app->pushState<AppStateGame>(*gui, settings, configFor(level, 3));
        keys.keys = std::move(held);
    };
    const Screen screens[] = {
        {"a menu", [&] { app->pushState<AppStateMainMenu>(*gui, settings); }, [&] { return onTop<AppStateMainMenu>(); },
         false},
        {"a level waiting for its start", [&] { attempt("goal.json", {}); }, [&] { return onTop<AppStateGame>(); },
         false},
        {"a running attempt",
         [&] {
             attempt("goal.json", {sf::Keyboard::Space});
             frame(*app);
             keys.keys.clear(); // started; without red the ball stays away from the goal
         },
         [&] { return onTop<AppStateGame>(); }, true},
        {"the end circle",
         [&] {
             attempt("spike.json", {sf::Keyboard::Space});
             ASSERT_TRUE(game_testing::runUntilCount(*app, 3, 1000)) << "the ball never touched the spike";
         },
         [&] { return onTop<AppStateLevelEndTransition>(); }, false},
        {"the level end",
         [&] {
             attempt("goal.json", {sf::Keyboard::Space, sf::Keyboard::A});
             ASSERT_TRUE(game_testing::runUntilCount(*app, 4, 2000)) << "the ball never reached the goal";
         },
         [&] { return onTop<AppStateLevelEnd>(); }, false},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        app->clearStack();
        app->pushState<testing_support::BottomState>(received);
        gui->input = InputController(settings.bindings, keys);
        keys.keys.clear();
        setFocus(true);
        screen.open();
        frame(*app); // what the window told before is read and done with
        frame(*app);
        ASSERT_TRUE(screen.shown());
        music().setPlayingOffset(sf::milliseconds(songPositionMs));
        ASSERT_EQ(music().getStatus(), sf::Music::Playing);

        setFocus(false);
        const int stood = offsetMs();
        std::this_thread::sleep_for(silentWait);
        frame(*app);
        EXPECT_EQ(music().getStatus(), sf::Music::Paused) << "focus away: " << describe(music());
        EXPECT_LT(offsetMs() - stood, slackMs) << "focus away: " << describe(music());

        const auto back = std::chrono::steady_clock::now();
        setFocus(true);
        if (screen.pausesAttempt) {
            ASSERT_TRUE(onTop<AppStatePause>());
        } else {
            ASSERT_TRUE(screen.shown());
        }
        EXPECT_EQ(music().getStatus(), sf::Music::Playing) << "focus back: " << describe(music());
        // From where it stood, not from its beginning: on by no more than the
        // frames since the focus came back took (slow in a sanitized build).
        const auto since =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - back);
        EXPECT_GE(offsetMs(), stood - slackMs) << "focus back: " << describe(music());
        EXPECT_LE(offsetMs(), stood + static_cast<int>(since.count()) + slackMs) << "focus back: " << describe(music());
    }
}

} // namespace
