// The state stack without a frame loop: pushes, and the requests that the
// loop applies after each frame.
#include "ProbeState.hpp"

#include "framework/Error.hpp"
#include "framework/Window.hpp"
#include "support/AppTestAccess.hpp"
#include "support/TempDir.hpp"

#include <SFML/System/Err.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_support::TempDir;

// The App writes stdout.txt and stderr.txt into dir, as the AppLogs tests show, so dir is declared
// first and outlives it. The journal is declared before the App, so deletions during its
// destruction still have somewhere to go.
class AppStack : public testing::Test {
protected:
    TempDir dir{true};
    zup::Window window; // never opened: nothing here draws
    Journal journal;
    zup::App app{window};

    void push(const std::string& name, ProbeScript script = {})
    {
        app.pushState<ProbeState>(name, journal, std::move(script));
    }
};

TEST_F(AppStack, PushFromAConstructorLandsAboveIt)
{
    push("A");
    ProbeScript outer;
    outer.onConstruct = [this](ProbeState& s) { s.owner().pushState<ProbeState>("C", journal); };
    push("B", outer);
    // C is made while B's constructor runs, yet the stack ends up A, B, C, and the loseFocus calls
    // come only after all three exist.
    EXPECT_EQ(app.stateCount(), 3u);
    EXPECT_THAT(journal.entries, ElementsAre("A.new", "B.new", "C.new", "A.loseFocus", "B.loseFocus"));

    journal.entries.clear();
    app.popState("");
    // Applies the pending requests as the frame loop does after a frame; popState on its own only
    // records one.
    zup::AppTestAccess::applyRequests(app);
    EXPECT_THAT(journal.entries, ElementsAre("C.delete", "B.restoreFocus()")) << "B lies directly below C";
}

TEST_F(AppStack, ThrowingConstructorLeavesTheStackUsable)
{
    push("A");
    ProbeScript failing;
    failing.onConstruct = [](ProbeState&) { throw std::runtime_error("broken"); };
    // The push throws out to the caller, and the stack still holds only A.
    EXPECT_THROW(push("B", failing), std::runtime_error);
    push("C"); // the push depth was restored: C lands at once
    EXPECT_EQ(app.stateCount(), 2u);
}

TEST_F(AppStack, AFailedPushDropsWhatItsConstructorPushed)
{
    push("A");
    ProbeScript failing;
    failing.onConstruct = [this](ProbeState& s) {
        s.owner().pushState<ProbeState>("Inner", journal);
        throw std::runtime_error("broken");
    };
    EXPECT_THROW(push("B", failing), std::runtime_error);
    EXPECT_THAT(journal.entries, ElementsAre("A.new", "B.new", "Inner.new", "Inner.delete"))
        << "the inner state goes with the failed push";

    push("C");
    // A and C: Inner went with B, so C lands right on A.
    EXPECT_EQ(app.stateCount(), 2u);
    journal.entries.clear();
    app.popState("");
    zup::AppTestAccess::applyRequests(app);
    EXPECT_THAT(journal.entries, ElementsAre("C.delete", "A.restoreFocus()")) << "C lies directly on A";
}

TEST_F(AppStack, PushesFromOneConstructorLandInTheOrderTheyWereMade)
{
    push("A");
    ProbeScript withInner;
    withInner.onConstruct = [this](ProbeState& s) { s.owner().pushState<ProbeState>("E", journal); };
    ProbeScript outer;
    outer.onConstruct = [this, withInner](ProbeState& s) {
        s.owner().pushState<ProbeState>("C", journal, withInner);
        s.owner().pushState<ProbeState>("D", journal);
    };
    push("B", outer);
    // Each loseFocus goes to the top of the moment, just before the next state lands.
    EXPECT_THAT(journal.entries, ElementsAre("A.new", "B.new", "C.new", "E.new", "D.new", "A.loseFocus", "B.loseFocus",
                                             "C.loseFocus", "E.loseFocus"))
        << "bottom to top: A, B, C, E (pushed by C), D";
}

// answer runs inside B's restoreFocus with the message it received; expectedCount and
// expectedCalls are the stack size and the journal after the requests are applied.
struct Request {
    // Requests made in one frame on the stack A, B, C (C on top), then the
    // answer of whichever state receives restoreFocus.
    std::vector<std::function<void(zup::App&)>> requests;
    std::function<void(zup::App&, const std::string&)> answer;
    std::size_t expectedCount;
    std::vector<std::string> expectedCalls;
    const char* what;
};

void pop(zup::App& app, const char* m)
{
    app.popState(m);
}

TEST_F(AppStack, RequestSequences)
{
    // popWith builds a request that pops with message m; passOn answers a restore by popping again
    // with the same message.
    const auto popWith = [](const char* m) { return [m](zup::App& a) { pop(a, m); }; };
    const auto exitApp = [](zup::App& a) { a.exit(); };
    const auto passOn = [](zup::App& a, const std::string& m) { a.popState(m); };

    // Within one frame, an exit is dropped by a later pop but wins over an earlier one. Two pops
    // remove only C, and the later message reaches B. A pop answered with a pop goes on within the
    // same application, reaching A with m and leaving one state.
    const Request cases[] = {
        {{popWith("x"), exitApp}, {}, 0, {"C.delete", "B.delete", "A.delete"}, "pop then exit: exit wins"},
        {{exitApp, popWith("x")}, {}, 2, {"C.delete", "B.restoreFocus(x)"}, "exit then pop: only the pop"},
        {{popWith("x"), popWith("y")}, {}, 2, {"C.delete", "B.restoreFocus(y)"}, "two pops: one, last message"},
        {{popWith("m")},
         passOn,
         1,
         {"C.delete", "B.restoreFocus(m)", "B.delete", "A.restoreFocus(m)"},
         "a pop answered by a pop"},
        {{}, {}, 3, {}, "no request"},
    };
    for (const Request& c : cases) {
        journal.entries.clear();
        app.clearStack();
        ProbeScript script;
        // Only B gets this script, so only B's restoreFocus can answer; c is captured by
        // reference, and the cases array outlives the loop.
        script.onRestoreFocus = [&c](ProbeState& s, const std::string& m) {
            if (c.answer) {
                c.answer(s.owner(), m);
            }
        };
        push("A");
        push("B", script);
        push("C");
        journal.entries.clear();
        for (const auto& request : c.requests) {
            request(app);
        }
        zup::AppTestAccess::applyRequests(app);
        EXPECT_EQ(app.stateCount(), c.expectedCount) << c.what;
        EXPECT_THAT(journal.entries, ElementsAreArray(c.expectedCalls)) << c.what;
    }
}

TEST_F(AppStack, PoppingTheLastStateCallsNobody)
{
    push("A");
    journal.entries.clear();
    app.popState("bye");
    zup::AppTestAccess::applyRequests(app);
    EXPECT_EQ(app.stateCount(), 0u);
    // The last state goes, with no one beneath it to call restoreFocus.
    EXPECT_THAT(journal.entries, ElementsAre("A.delete"));
}

TEST_F(AppStack, FocusFlagFollowsTheTop)
{
    ProbeState* lower = nullptr;
    bool focusDuringRestore = false;
    ProbeScript script;
    // The constructor hook hands the test a pointer to A, so its focus flag can be read after the
    // pushes.
    script.onConstruct = [&lower](ProbeState& s) { lower = &s; };
    script.onRestoreFocus = [&focusDuringRestore](ProbeState& s, const std::string&) {
        focusDuringRestore = s.hasFocus();
    };
    push("A", script);
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(lower->hasFocus());
    push("B");
    EXPECT_FALSE(lower->hasFocus());
    app.popState("");
    zup::AppTestAccess::applyRequests(app);
    EXPECT_TRUE(focusDuringRestore) << "the flag is back on before restoreFocus runs";
}

TEST(AppLogs, StreamsGoToFreshFilesAndComeBack)
{
    const TempDir dir(true);
    // The old contents are written first, to show that making the App empties both files.
    dir.write("stdout.txt", "old output");
    dir.write("stderr.txt", "old errors");
    std::streambuf* cout = std::cout.rdbuf();
    std::streambuf* cerr = std::cerr.rdbuf();
    // The three stream buffers are saved, so the test can check that destroying the App puts them
    // back.
    std::streambuf* sferr = sf::err().rdbuf();
    {
        zup::Window window;
        zup::App app(window);
        EXPECT_EQ(testing_support::readBytes(dir / "stdout.txt"), "");
        EXPECT_EQ(testing_support::readBytes(dir / "stderr.txt"), "");
        std::cout << "to out" << std::flush;
        std::cerr << "to err;" << std::flush;
        sf::err() << "from sfml" << std::flush;
    }
    EXPECT_EQ(std::cout.rdbuf(), cout);
    EXPECT_EQ(std::cerr.rdbuf(), cerr);
    EXPECT_EQ(sf::err().rdbuf(), sferr);
    EXPECT_EQ(testing_support::readBytes(dir / "stdout.txt"), "to out");
    // Both std::cerr and sf::err end up in stderr.txt, in the order they were written.
    EXPECT_EQ(testing_support::readBytes(dir / "stderr.txt"), "to err;from sfml");
}

TEST(AppLogs, UnopenableLogFileIsAnException)
{
    const TempDir dir(true);
    // A folder where the log file should be cannot be opened for writing,
    // whoever runs the test.
    std::filesystem::create_directory(dir / "stderr.txt");
    zup::Window window;
    try {
        // The App is made inside the try, since its constructor is what throws when stderr.txt is
        // a folder.
        zup::App app(window);
        FAIL() << "no exception";
    } catch (const zup::Exception& e) {
        EXPECT_THAT(e.what(),
                    testing::StartsWith("Error message: Cannot redirect stdout/stderr to file\n\nStacktrace: "));
    }
}

} // namespace
