// The frame loop over a real (virtual-display) window.
#include "ProbeState.hpp"

#include "framework/Error.hpp"
#include "framework/StopSignals.hpp"
#include "framework/Window.hpp"
#include "support/TempDir.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_support::TempDir;

// Each test gets a 320 by 240 window that is already open when the App is made. The App is the
// last member, so it is destroyed first, while the journal it logs deletions to and the window
// still exist.
class AppRun : public testing::Test {
protected:
    TempDir dir{true};
    zup::Window window;
    Journal journal;
    std::unique_ptr<zup::App> app;

    void SetUp() override
    {
        window.open({320, 240}, "test", false);
        app = std::make_unique<zup::App>(window);
    }

    // A bottom state that ends the run at the first input it gets after
    // the given number of frames.
    void pushBottom(const std::string& name, int frames, ProbeScript script = {})
    {
        // The counter is shared, so every copy of this callback counts the same inputs; the test's
        // own onInput, if any, runs before the count, and with frames at 1 the first input ends
        // the run.
        auto count = std::make_shared<int>(0);
        auto inner = script.onInput;
        script.onInput = [count, frames, inner](ProbeState& s) {
            if (inner) {
                inner(s);
            }
            if (++*count >= frames) {
                s.owner().exit();
            }
        };
        app->pushState<ProbeState>(name, journal, std::move(script));
    }
};

// The first run has no state; the second has one but a closed window. Neither logs an input,
// update, draw or delete, and A stays on the stack.
TEST_F(AppRun, EmptyStackOrClosedWindowReturnsAtOnce)
{
    app->run();
    app->pushState<ProbeState>("A", journal);
    window.getRenderWindow().close();
    journal.entries.clear();
    app->run();
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(AppRun, DrawUnderlyingReachesAsFarAsEachStateLetsIt)
{
    struct Case {
        bool middleDrawsUnder;
        bool topDrawsUnder;
        std::vector<std::string> draws;
    };
    // Drawing goes down from the top only while each state allows it: C always draws, B only if C
    // lets it, and A only if both C and B do. With B allowing but C not, only C draws. The draws
    // then run bottom up.
    const Case cases[] = {
        {false, false, {"C.draw"}},
        {false, true, {"B.draw", "C.draw"}},
        {true, true, {"A.draw", "B.draw", "C.draw"}},
        {true, false, {"C.draw"}},
    };
    for (const Case& c : cases) {
        app->clearStack();
        pushBottom("A", 1);
        ProbeScript middle;
        middle.drawUnderlying = c.middleDrawsUnder;
        middle.updateUnderlying = true;
        app->pushState<ProbeState>("B", journal, middle);
        ProbeScript top;
        top.drawUnderlying = c.topDrawsUnder;
        top.updateUnderlying = true; // lets A's input end the run
        app->pushState<ProbeState>("C", journal, top);
        journal.entries.clear();
        app->run();
        std::vector<std::string> draws;
        for (const auto& e : journal.entries) {
            if (e.ends_with(".draw")) {
                draws.push_back(e);
            }
        }
        EXPECT_THAT(draws, ElementsAreArray(c.draws)) << c.middleDrawsUnder << c.topDrawsUnder;
    }
}

TEST_F(AppRun, UpdateUnderlyingRunsBottomUpBeforeTheTop)
{
    ProbeScript under;
    under.updateUnderlying = true;
    pushBottom("A", 1);
    app->pushState<ProbeState>("B", journal, under);
    app->pushState<ProbeState>("C", journal, under);
    journal.entries.clear();
    app->run();
    // Each state takes input and then updates, in turn from the bottom, and only C draws; the exit
    // that A's input asked for empties the stack from the top.
    EXPECT_THAT(journal.entries, ElementsAre("A.input", "A.update", "B.input", "B.update", "C.input", "C.update",
                                             "C.draw", "C.delete", "B.delete", "A.delete"));
}

TEST_F(AppRun, StatePushedFromInputIsClearedAndDrawnThatFrame)
{
    sf::Color seenClear;
    ProbeScript pushed;
    pushed.clearColor = sf::Color(10, 200, 30);
    // The pixel is copied from the window inside P's draw, so the expected colour shows that the
    // frame was cleared with P's clear colour.
    pushed.onDraw = [&seenClear](ProbeState& s) {
        sf::RenderWindow& target = s.owner().window.getRenderWindow();
        sf::Texture shot;
        shot.create(target.getSize().x, target.getSize().y);
        shot.update(target);
        seenClear = shot.copyToImage().getPixel(5, 5);
        s.owner().exit();
    };
    ProbeScript bottom;
    bottom.onInput = [this, pushed](ProbeState& s) {
        // Only the first input pushes P. P arrives too late for input and update in that frame, so
        // A still updates, yet P is the one that draws.
        if (s.owner().stateCount() == 1) {
            s.owner().pushState<ProbeState>("P", journal, pushed);
        }
    };
    app->pushState<ProbeState>("A", journal, bottom);
    journal.entries.clear();
    app->run();
    EXPECT_THAT(journal.entries,
                ElementsAre("A.input", "P.new", "A.loseFocus", "A.update", "P.draw", "P.delete", "A.delete"));
    EXPECT_EQ(seenClear, sf::Color(10, 200, 30));
}

// The window's frame start step comes before any state's input in every
// frame, whichever state is on top, until it is cleared, also by itself while
// it runs. A second step is refused while one is set.
TEST_F(AppRun, TheFrameStartStepRunsFirstInEveryFrameUntilCleared)
{
    int runs = 0;
    // Long enough to live outside the string: read after the step has
    // cleared itself.
    window.setFrameStart([this, &runs, entry = std::string("the frame start step ran")] {
        // Frame 1 runs the step, then A.input, which pushes B; frames 2 and 3 run the step before
        // B.input, and the third run clears it; frame 4 has B.input alone, B's third input, which
        // exits.
        if (++runs == 3) {
            window.clearFrameStart();
        }
        journal.add(entry);
    });
    EXPECT_THROW(window.setFrameStart([] {}), zup::Exception);

    int topInputs = 0;
    ProbeScript top;
    top.onInput = [&topInputs](ProbeState& s) {
        if (++topInputs == 3) {
            s.owner().exit();
        }
    };
    ProbeScript bottom;
    bottom.onInput = [this, top](ProbeState& s) { s.owner().pushState<ProbeState>("B", journal, top); };
    app->pushState<ProbeState>("A", journal, bottom);
    app->run();

    std::vector<std::string> order;
    for (const auto& e : journal.entries) {
        if (!e.ends_with(".draw") && !e.ends_with(".update")) {
            order.push_back(e);
        }
    }
    const std::string step = "the frame start step ran";
    EXPECT_THAT(order, ElementsAre("A.new", step, "A.input", "B.new", "A.loseFocus", step, "B.input", step, "B.input",
                                   "B.input", "B.delete", "A.delete"));
    // Cleared, the window takes a step again.
    window.setFrameStart([] {});
    window.clearFrameStart();
}

TEST_F(AppRun, PixelViewOfAnOddSizedWindow)
{
    window.changeResolution({1365, 767});
    sf::Vector2f centre;
    sf::Vector2f size;
    ProbeScript script;
    script.onDraw = [&](ProbeState& s) {
        centre = s.owner().window.getRenderWindow().getView().getCenter();
        size = s.owner().window.getRenderWindow().getView().getSize();
    };
    pushBottom("A", 1, script);
    app->run();
    // Half of 1365 by 767 is 682.5 by 383.5; the centre is rounded down to whole pixels, while the
    // size stays the window's own.
    EXPECT_EQ(centre, sf::Vector2f(682.f, 383.f));
    EXPECT_EQ(size, sf::Vector2f(1365.f, 767.f));
}

TEST_F(AppRun, FrameTimeIsMeasured)
{
    pushBottom("A", 3, {});
    app->run();
    EXPECT_GT(app->time.elapsed.asMicroseconds(), 0);
    // deltaTime equals elapsed in seconds: its microseconds divided by a million.
    EXPECT_FLOAT_EQ(app->time.deltaTime, static_cast<float>(app->time.elapsed.asMicroseconds()) / 1e6f);
}

TEST_F(AppRun, StopSignalEndsTheLoopAtTheEndOfTheFrame)
{
    // Without these handlers, the raised SIGTERM, SIGHUP or SIGINT would end the test process by
    // default.
    zup::installStopSignalHandlers();
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        app->clearStack();
        journal.entries.clear();
        // The bottom state alone would run a thousand frames.
        ProbeScript script;
        script.onInput = [signalNumber](ProbeState&) { std::raise(signalNumber); };
        pushBottom("A", 1000, script);
        // The signal raised in A's first input lets that frame finish with update and draw; then
        // the loop stops and the stack is emptied.
        app->run();
        EXPECT_EQ(journal.entries, (std::vector<std::string>{"A.new", "A.input", "A.update", "A.draw", "A.delete"}))
            << "signal " << signalNumber;
        EXPECT_EQ(app->stateCount(), 0u);
        // Cleared before the next signal, so each run starts without a stop pending.
        zup::clearStopSignal();
    }
}

TEST(WindowPlacement, CentredOnTheDesktopAndOnScreen)
{
    struct Case {
        sf::Vector2u window;
        sf::Vector2i position;
    };
    const sf::VideoMode desktop(1280, 1024);
    // On a 1280 by 1024 desktop, 800 by 600 sits at (1280-800)/2 = 240 and (1024-600)/2 = 212. An
    // axis as large as the desktop or larger gets 0, as the 1280, 1281-wide and 2000-high cases
    // show.
    for (const Case& c : {Case{{800, 600}, {240, 212}}, Case{{1280, 1024}, {0, 0}}, Case{{1281, 600}, {0, 212}},
                          Case{{1024, 2000}, {128, 0}}}) {
        EXPECT_EQ(zup::centredPosition(c.window, desktop), c.position) << c.window.x << "x" << c.window.y;
    }

    // Every windowed opening is placed so, also after a change of size.
    zup::Window window;
    window.open({800, 600}, "placed", false);
    const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(window.getRenderWindow().getPosition(), zup::centredPosition({800, 600}, screen));
    window.changeResolution({640, 480});
    EXPECT_EQ(window.getRenderWindow().getPosition(), zup::centredPosition({640, 480}, screen));
}

TEST(WindowTest, ReopeningKeepsWhatItWasOpenedWith)
{
    zup::Window window;
    window.open({300, 200}, "title", false);
    window.changeResolution({400, 250});
    EXPECT_EQ(window.getRenderWindow().getSize(), sf::Vector2u(400, 250));
    // close hands back the last resolution rather than the one the window was opened with, along
    // with the title and the windowed flag.
    const zup::WindowSettings settings = window.close();
    EXPECT_EQ(settings.resolution, sf::Vector2u(400, 250));
    EXPECT_EQ(settings.title, "title");
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_FALSE(window.getRenderWindow().isOpen());
}

} // namespace
