/*
 * Checks how zup::Clip::init cuts a region of a sheet into equal frame rectangles. Frames go left
 * to right, then top to bottom, and each step is the frame size plus the spacing. Only frames that
 * end inside the bounds are kept. The table cases compare each frame's top-left corner and size,
 * along with the stored frame size and spacing. Further tests cover the stderr warning when the
 * requested count is more than fits, and bounds close to the int limits.
 */
#include "framework/Clip.hpp"

#include "support/Corners.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

using testing_support::Corners;
using testing_support::cornersOf;

TEST(Clip, LaysFramesOutRowByRow)
{
    // One layout case. A count of 0 asks for every frame that fits, and corners lists the top-left
    // of each frame in the order init produces them.
    struct Case {
        const char* what;
        sf::Vector2u frame;
        sf::IntRect bounds;
        std::size_t count;
        sf::Vector2u spacing;
        Corners corners;
    };
    // With a 2 pixel gap the columns are 0, 18 and 36, and the third frame ends at 52. A width of
    // 52 holds it and 51 does not. With offset bounds the step is 12 by 6, which gives columns 10
    // and 22 and rows 20 and 26, each ending exactly at 30.
    const Case cases[] = {
        {"4 x 2 grid",
         {16, 16},
         {0, 0, 64, 32},
         0,
         {0, 0},
         {{0, 0}, {16, 0}, {32, 0}, {48, 0}, {0, 16}, {16, 16}, {32, 16}, {48, 16}}},
        {"no gap after the last column", {16, 16}, {0, 0, 52, 16}, 0, {2, 0}, {{0, 0}, {18, 0}, {36, 0}}},
        {"one pixel short of a third column", {16, 16}, {0, 0, 51, 16}, 0, {2, 0}, {{0, 0}, {18, 0}}},
        {"short count fills part of a row",
         {16, 16},
         {0, 0, 64, 32},
         5,
         {0, 0},
         {{0, 0}, {16, 0}, {32, 0}, {48, 0}, {0, 16}}},
        {"offset bounds and both gaps", {8, 4}, {10, 20, 20, 10}, 0, {4, 2}, {{10, 20}, {22, 20}, {10, 26}, {22, 26}}},
        {"narrower than a frame", {16, 16}, {0, 0, 15, 64}, 0, {0, 0}, {}},
        {"lower than a frame", {16, 16}, {0, 0, 64, 15}, 0, {0, 0}, {}},
        {"negative size", {16, 16}, {0, 0, -64, 32}, 0, {0, 0}, {}},
        {"zero step lays nothing out", {0, 0}, {0, 0, 64, 32}, 0, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        zup::Clip clip;
        clip.frames.emplace_back(1, 2, 3, 4); // replaced, not appended to
        // Capturing stderr makes any warning fail the case, because only a count above what fits
        // should print one.
        testing::internal::CaptureStderr();
        clip.init(c.frame, c.bounds, c.count, c.spacing);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        // Comparing the corners also checks that the pre-filled rectangle is gone.
        EXPECT_EQ(cornersOf(clip), c.corners) << c.what;
        for (const auto& f : clip.frames) {
            EXPECT_EQ(sf::Vector2i(f.width, f.height), sf::Vector2i(c.frame)) << c.what;
        }
        EXPECT_EQ(clip.frameSize, c.frame);
        EXPECT_EQ(clip.frameSpacing, c.spacing);
    }
}

TEST(Clip, WarnsWhenMoreFramesAreAskedForThanFit)
{
    zup::Clip clip;
    testing::internal::CaptureStderr();
    // 64 by 32 bounds hold 4 by 2 frames of 16, so asking for 12 prints the warning and keeps 8.
    clip.init({16, 16}, {0, 0, 64, 32}, 12, {0, 0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zup::Clip::init called with frame count '12', but only '8' frames are available given frameSize "
              "[16, 16], boundaries [[0, 0], [64, 32]] and  frameSpacing [0, 0]\n");
    EXPECT_EQ(clip.frames.size(), 8u);

    testing::internal::CaptureStderr();
    // A width of 8 is below the 16 pixel frame, so nothing fits, and the 8 frames from the
    // previous init are gone.
    clip.init({16, 16}, {-5, 7, 8, 8}, 3, {1, 2});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zup::Clip::init called with frame count '3', but only '0' frames are available given frameSize "
              "[16, 16], boundaries [[-5, 7], [8, 8]] and  frameSpacing [1, 2]\n");
    EXPECT_TRUE(clip.frames.empty());
}

TEST(Clip, ExtremeBoundariesNeitherOverflowNorExhaustMemory)
{
    zup::Clip clip;
    // Positions past the int range wrap around instead of overflowing.
    clip.init({16, 16}, {INT_MAX - 20, 0, 64, 16}, 0, {0, 0});
    // The frames start at INT_MAX - 20, - 4, + 12 and + 28, so the last two lie past the int
    // range.
    ASSERT_EQ(clip.frames.size(), 4u);
    EXPECT_EQ(clip.frames[0].left, INT_MAX - 20);

    // Billions of one-pixel frames are refused rather than allocated...
    EXPECT_THROW(clip.init({1, 1}, {0, 0, INT_MAX, INT_MAX}, 0, {0, 0}), std::length_error);
    // ...but a short count inside huge boundaries is fine.
    clip.init({1, 1}, {0, 0, INT_MAX, INT_MAX}, 3, {0, 0});
    // Only the three requested frames are made, along the first row.
    EXPECT_EQ(cornersOf(clip), (Corners{{0, 0}, {1, 0}, {2, 0}}));
}

} // namespace
