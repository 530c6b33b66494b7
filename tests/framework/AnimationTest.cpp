/*
 * Checks zup::Animation over fixed time steps: which frame shows, when update reports a clip
 * finished, how the time per frame is rounded, which rates are refused, and when setState keeps or
 * restarts play. Clips come from numberedClip, so a frame's left edge is its index. play() feeds
 * its steps to one animation in turn, so time adds up across them.
 */
#include "framework/Animation.hpp"

#include "framework/Error.hpp"
#include "support/FrameTime.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A clip of n frames whose left edge is its index, so a frame shows its number.
zup::Clip numberedClip(int n)
{
    zup::Clip clip;
    // Frames of 1 by 1 in bounds n wide and 1 high, with a count of 0 and no spacing; the tests
    // below read frames with left edges 0 to n-1 from this.
    clip.init({1, 1}, {0, 0, n, 1}, 0, {0, 0});
    return clip;
}

using testing_support::frameOf;

// One update of the given length, the value update must return, and the left edge expected
// afterwards.
struct Step {
    int milliseconds;
    bool finished;
    int frame; // -1: past the last frame
};

void play(zup::Animation& animation, const std::vector<Step>& steps, const char* what)
{
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        EXPECT_EQ(animation.update(frameOf(sf::milliseconds(s.milliseconds))), s.finished) << what << ", step " << n;
        if (s.frame < 0) {
            EXPECT_THROW(animation.getCurrentFrame(), std::out_of_range) << what << ", step " << n;
        } else {
            EXPECT_EQ(animation.getCurrentFrame().left, s.frame) << what << ", step " << n;
        }
    }
}

TEST(Animation, PlaysOverFixedSteps)
{
    const zup::AnimationStates states{{"four", numberedClip(4)}, {"three", numberedClip(3)}};
    struct Case {
        const char* what;
        const char* state;
        bool looping;
        std::vector<Step> steps;
    };
    // At 15 fps the four-frame clip gives 100/67 = frame 1 and 200/67 = frame 2, then 300 - 268 =
    // 32 for frame 0 and 132 for frame 1; the three-frame clip lasts 201 ms, so at 300 ms it is
    // finished. After the hour the frame reads 0, and only the zero-length step shows 224/67 =
    // frame 3.
    const Case cases[] = {
        // 15 frames a second: 67 ms a frame, 268 ms for four.
        {"looping", "four", true, {{100, false, 1}, {100, false, 2}, {100, false, 0}, {100, false, 1}}},
        {"non-looping", "three", false, {{100, false, 1}, {100, false, 2}, {100, true, -1}, {100, true, -1}}},
        // Ending exactly on the total wraps but keeps the whole total, so the
        // next step wraps again.
        {"exact total", "four", true, {{268, false, 0}, {67, false, 0}, {0, false, 1}}},
        // An hour leaves 224 ms past the last whole round.
        {"long stall", "four", true, {{3600 * 1000, false, 0}, {0, false, 3}}},
    };
    // A fresh animation per case, so no time carries over from the case before.
    for (const Case& c : cases) {
        zup::Animation animation(states, 15);
        animation.setState(c.state, c.looping);
        play(animation, c.steps, c.what);
    }
}

TEST(Animation, TimePerFrameIsRoundedToWholeMilliseconds)
{
    const zup::AnimationStates states{{"two", numberedClip(2)}};
    // 1000 ms divided by the rate and rounded: 66.7 to 67, 41.7 to 42, 16.7 to 17, and 0.5 to 1 at
    // 2000 fps; one microsecond short stays on frame 0, and the next one reaches frame 1.
    const std::pair<unsigned, int> cases[] = {{15, 67}, {24, 42}, {60, 17}, {1, 1000}, {2000, 1}};
    for (const auto& [fps, ms] : cases) {
        zup::Animation animation(states, fps);
        animation.setState("two", false);
        animation.update(frameOf(sf::microseconds(ms * 1000 - 1)));
        EXPECT_EQ(animation.getCurrentFrame().left, 0) << fps;
        animation.update(frameOf(sf::microseconds(1)));
        EXPECT_EQ(animation.getCurrentFrame().left, 1) << fps;
    }
}

TEST(Animation, RefusesFrameRatesItCannotPlay)
{
    const zup::AnimationStates states;
    for (unsigned fps : {0u, 2001u, 4000000000u}) {
        try {
            zup::Animation animation(states, fps);
            // ADD_FAILURE, unlike FAIL, does not return, so every rate in the list is still tried.
            ADD_FAILURE() << fps << " accepted";
        } catch (const zup::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("between 1 and 2000 frames per second"), std::string::npos);
        }
    }
}

TEST(Animation, SetState)
{
    const zup::AnimationStates states{{"four", numberedClip(4)}, {"three", numberedClip(3)}};
    zup::Animation animation(states, 15);

    // Nothing selected yet.
    EXPECT_TRUE(animation.update(frameOf(sf::milliseconds(100))));
    EXPECT_THROW(animation.getCurrentFrame(), zup::Exception);

    animation.setState("four", true);
    // 140 ms at 67 ms a frame is frame 2; with the time kept, 70 ms more makes 210 ms, which is
    // frame 3.
    animation.update(frameOf(sf::milliseconds(140)));
    ASSERT_EQ(animation.getCurrentFrame().left, 2);

    animation.setState("four", true);
    EXPECT_EQ(animation.getCurrentFrame().left, 2) << "same state and flag: plays on";
    animation.update(frameOf(sf::milliseconds(70)));
    EXPECT_EQ(animation.getCurrentFrame().left, 3) << "and keeps its time";

    try {
        animation.setState("missing", true);
        FAIL() << "expected an exception";
    } catch (const zup::Exception& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Error message: Cannot find animation state 'missing'\n\n"));
    }
    EXPECT_EQ(animation.getCurrentFrame().left, 3) << "a failed selection changes nothing";

    animation.setState("four", false);
    EXPECT_EQ(animation.getCurrentFrame().left, 0) << "the other flag restarts";
    // After the restart, 66 ms stays on frame 0 and the 67th ms reaches frame 1.
    play(animation, {{66, false, 0}, {1, false, 1}}, "restarted");
}

TEST(Animation, AnEmptyClipIsFinishedAtOnce)
{
    const zup::AnimationStates states{{"empty", zup::Clip{}}};
    zup::Animation animation(states, 15);
    // Even when looping, a clip without frames reports finished on each update and has no frame to
    // read.
    animation.setState("empty", true);
    play(animation, {{100, true, -1}, {100, true, -1}}, "empty");
}

} // namespace
