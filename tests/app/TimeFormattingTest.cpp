/*
 * Tests formatTime, which shows seconds as minutes:seconds.hundredths, and getBestTime and
 * updateBestTime, which keep one best time per index in a vector where 0 marks an empty slot. Both
 * best-time calls grow the vector to cover the index they are given.
 */
#include "app/TimeFormatting.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FormatTimeTest, CutsOffInsteadOfRounding)
{
    struct Case {
        float seconds;
        const char* text;
    };
    // Digits past the hundredths are cut off: 2.3f is stored just below 2.3, so it shows as
    // 00:02.29. Minutes are not limited to two digits, so 6000 shows as 100:00.00.
    const std::vector<Case> cases{
        {0.f, "00:00.00"},    {59.999f, "00:59.99"},  {61.5f, "01:01.50"},  {2.3f, "00:02.29"},
        {99.99f, "01:39.98"}, {12.349f, "00:12.34"},  {3600.f, "60:00.00"}, {6000.f, "100:00.00"},
        {60.f, "01:00.00"},   {119.999f, "01:59.99"}, {0.009f, "00:00.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(BestTimeTest, EmptySlotsAndGrowth)
{
    std::vector<float> times;
    // Reading index 14 of an empty vector grows it to 15 zero slots and returns no time.
    EXPECT_EQ(getBestTime(times, 14), std::nullopt);
    EXPECT_EQ(times, std::vector<float>(15, 0.f));

    EXPECT_TRUE(updateBestTime(times, 20, 33.f));
    EXPECT_EQ(times.size(), 21u);
    EXPECT_EQ(times[20], 33.f);
    EXPECT_EQ(getBestTime(times, 20), 33.f);
    EXPECT_EQ(times[19], 0.f);
}

TEST(BestTimeTest, OnlyAStrictlyBetterTimeReplacesTheBest)
{
    std::vector<float> times{0.f, 12.5f};
    EXPECT_TRUE(updateBestTime(times, 0, 99.f)); // an empty slot takes any time
    EXPECT_EQ(times[0], 99.f);

    struct Step {
        float offered;
        bool stored;
        float best;
    };
    // An equal time (12.5) returns false and is not stored. Only 12.4 replaces the best.
    for (const Step& s : {Step{12.5f, false, 12.5f}, Step{13.f, false, 12.5f}, Step{12.4f, true, 12.4f}}) {
        EXPECT_EQ(updateBestTime(times, 1, s.offered), s.stored) << s.offered;
        EXPECT_EQ(times[1], s.best);
    }
}

TEST(BestTimeTest, ImpossibleIndexLeavesTheTableAlone)
{
    std::vector<float> times{12.5f};
    // The largest size_t index must throw std::length_error from both calls and leave the stored
    // times unchanged.
    EXPECT_THROW(getBestTime(times, static_cast<std::size_t>(-1)), std::length_error);
    EXPECT_THROW(updateBestTime(times, static_cast<std::size_t>(-1), 1.f), std::length_error);
    EXPECT_EQ(times, std::vector<float>{12.5f});
}

} // namespace
