#include "app/GuiSize.hpp"

#include <gtest/gtest.h>

namespace {

unsigned int dpi = 96;

class GuiSizeTest : public ::testing::Test {
protected:
    GuiSizeTest()
    {
        dpi = 96;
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
    for (const Case& c : {Case{1.0f, 31, 12}, Case{1.2f, 37, 17}, Case{1.5f, 46, 27}, Case{2.0f, 62, 48}}) {
        setUiScale(c.scale);
        EXPECT_EQ(getTitleBarHeight(), c.unit) << c.scale;
        EXPECT_EQ(getDefaultTextSize(), c.text) << c.scale;
    }
}

TEST_F(GuiSizeTest, UnitFollowsTheDisplayDpiOnEveryCall)
{
    EXPECT_EQ(getTitleBarHeight(), 31u);
    dpi = 144;
    EXPECT_EQ(getTitleBarHeight(), 47u); // 46.5 rounded
    dpi = 192;
    EXPECT_EQ(getTitleBarHeight(), 62u);
}

TEST(GuiSizeNoDisplayTest, FallsBackTo96Dpi)
{
    // The tests run without a display.
    EXPECT_EQ(getTitleBarHeight(), 31u);
}

} // namespace
