/*
 * Tests the GUI sizing functions: the title-bar unit and the default text size, derived from the
 * UI scale and the display DPI. It also covers scales that give no size, and ScaleLimit objects
 * that cap the scale while they live. The fixture feeds the DPI from a file-scope variable, so a
 * test can change it between calls.
 */
#include "app/GuiSize.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Read by the DPI source the fixture installs; a test changes it to change what the next size call
// sees.
unsigned int dpi = 96;

class GuiSizeTest : public ::testing::Test {
protected:
    GuiSizeTest()
    {
        dpi = 96;
        // The source is installed before each test. The destructor removes it and puts the scale
        // back to 1, so no test leaks its DPI or scale into the next.
        setDpiSource([] { return dpi; });
    }
    ~GuiSizeTest() override
    {
        setDpiSource(nullptr);
        setUiScale(1.f);
    }
};

TEST_F(GuiSizeTest, UnitAndTextSizeFollowTheScale)
{
    EXPECT_EQ(globalUiScale, 1.f);
    struct Case {
        float scale;
        unsigned int unit;
        unsigned int text;
    };
    // The expected unit and text sizes at 96 DPI for each scale. The text grows faster than the
    // unit: 12 to 48 while the unit goes 31 to 62.
    for (const Case& c : {Case{1.0f, 31, 12}, Case{1.2f, 37, 17}, Case{1.5f, 46, 27}, Case{2.0f, 62, 48}}) {
        setUiScale(c.scale);
        EXPECT_EQ(getTitleBarHeight(), c.unit) << c.scale;
        EXPECT_EQ(getDefaultTextSize(), c.text) << c.scale;
    }
}

TEST_F(GuiSizeTest, ScalesNoSizeCanHaveGiveTheNearestSize)
{
    // A negative scale reached a conversion to unsigned, which is undefined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Negative, infinite, NaN and zero scales all give size 0 for both sizes.
    for (const float scale : {-1.f, -inf, nan, 0.f}) {
        setUiScale(scale);
        EXPECT_EQ(getTitleBarHeight(), 0u) << scale;
        EXPECT_EQ(getDefaultTextSize(), 0u) << scale;
    }
    // A scale too large for the unsigned range saturates at its maximum.
    for (const float scale : {3e38f, inf}) {
        setUiScale(scale);
        EXPECT_EQ(getTitleBarHeight(), std::numeric_limits<unsigned int>::max()) << scale;
    }
}

TEST_F(GuiSizeTest, ALimitGivesTheUnitAndTextOfTheSmallerScaleWhileItLivesAndNeverRaisesThem)
{
    setUiScale(2.f);
    {
        // The limit caps the effective scale at 1.5. Both sizes are then those of scale 1.5
        // itself, not the text scaled from the capped unit.
        const ScaleLimit limit(1.5f);
        EXPECT_EQ(getEffectiveUiScale(), 1.5f);
        EXPECT_EQ(getTitleBarHeight(), 46u);
        EXPECT_EQ(getDefaultTextSize(), 27u) << "the text of scale 1.5, not 46 / 2.55 x 2 = 36";
        {
            // A looser limit nested inside a tighter one leaves the tighter one in force, and
            // ending it changes nothing.
            const ScaleLimit looser(1.8f);
            EXPECT_EQ(getTitleBarHeight(), 46u);
        }
        EXPECT_EQ(getTitleBarHeight(), 46u);
    }
    EXPECT_EQ(getTitleBarHeight(), 62u);
    EXPECT_EQ(getDefaultTextSize(), 48u);
    // A limit above the set scale does not raise it: the effective scale stays 2.
    const ScaleLimit above(3.f);
    EXPECT_EQ(getEffectiveUiScale(), 2.f);
    EXPECT_EQ(getTitleBarHeight(), 62u);
}

TEST_F(GuiSizeTest, UnitFollowsTheDisplayDpiOnEveryCall)
{
    EXPECT_EQ(getTitleBarHeight(), 31u);
    // 144 DPI is 1.5 x 96. The source is read on each call, so the new value shows without setting
    // anything else.
    dpi = 144;
    EXPECT_EQ(getTitleBarHeight(), 47u); // 46.5 rounded
    dpi = 192;
    EXPECT_EQ(getTitleBarHeight(), 62u);
}

// Outside the fixture no DPI source is installed, so the size is that of 96 DPI.
TEST(GuiSizeNoDisplayTest, FallsBackTo96Dpi)
{
    // The tests run without a display.
    EXPECT_EQ(getTitleBarHeight(), 31u);
}

} // namespace
