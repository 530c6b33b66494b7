// The parts of the game screen that need no window: the letterbox of the
// cameras, the frame-rate text, the hint text and the growth of the
// end-of-level circle (its colour is looked at where it is drawn).
#include "game/GameScene.hpp"
#include "app/StringProvider.hpp"
#include "game/Camera.hpp"
#include "game/CircleTransition.hpp"
#include "game/HintText.hpp"
#include "game/Level.hpp"
#include "texts/StringIds.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Letterbox, KeepsTheWorldAtSixteenToNine)
{
    struct Case {
        sf::Vector2f window;
        sf::FloatRect viewport;
    };
    const Case cases[] = {
        {{1280, 720}, {0.f, 0.f, 1.f, 1.f}},
        {{1024, 768}, {0.f, 0.125f, 1.f, 0.75f}},
        {{2560, 1080}, {0.125f, 0.f, 0.75f, 1.f}},
    };
    for (const Case& c : cases) {
        const sf::FloatRect viewport = letterboxViewport(c.window);
        SCOPED_TRACE(std::to_string(c.window.x) + " x " + std::to_string(c.window.y));
        EXPECT_NEAR(viewport.left, c.viewport.left, 1e-6);
        EXPECT_NEAR(viewport.top, c.viewport.top, 1e-6);
        EXPECT_NEAR(viewport.width, c.viewport.width, 1e-6);
        EXPECT_NEAR(viewport.height, c.viewport.height, 1e-6);
    }

    const Camera camera(letterboxViewport({1024, 768}), {640, 360});
    EXPECT_EQ(camera.view.getCenter(), sf::Vector2f(320, 180));
    EXPECT_EQ(camera.view.getSize(), sf::Vector2f(640, 360));
}

TEST(FrameRateText, WholeFramesPerSecondReplaceTheText)
{
    std::string text = "something long before";
    formatFps(text, 0.25f);
    EXPECT_EQ(text, "4");
    formatFps(text, 1.f / 60.f); // 59.99... in single precision: cut, not rounded
    EXPECT_EQ(text, "59");
    formatFps(text, 0.3f);
    EXPECT_EQ(text, "3");
    formatFps(text, 0.f); // no measurable frame: any text, but no garbage
    EXPECT_EQ(text, "0");
    formatFps(text, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(text, "0");
}

TEST(HintText, LabelTextsSeparatedByBlankLines)
{
    const StringProvider strings(Language::English);
    const std::string first = strings.get(string_id::tutorial1);
    const std::string second = strings.get(string_id::tutorial4);

    EXPECT_EQ(buildHintText({}, strings), "");
    EXPECT_EQ(buildHintText({{0, 0, string_id::tutorial1}}, strings), first);
    EXPECT_EQ(buildHintText({{0, 0, string_id::tutorial1}, {5, 5, string_id::tutorial4}}, strings),
              first + "\n\n" + second);
    EXPECT_EQ(buildHintText({{0, 0, string_id::missing}, {0, 0, -1}}, strings),
              "--missing string--\n\n--missing string--");
}

TEST(CircleTransition, GrowsToTheWindowWidthInOneSecond)
{
    CircleTransition circle({1001, 601}, true);
    EXPECT_EQ(circle.shape.getPosition(), sf::Vector2f(500, 300));
    EXPECT_EQ(circle.shape.getRadius(), 0.f);

    circle.advance(sf::microseconds(250000));
    EXPECT_FLOAT_EQ(circle.shape.getRadius(), 250.25f);
    EXPECT_EQ(circle.shape.getOrigin(), sf::Vector2f(250.25f, 250.25f));
    EXPECT_FALSE(circle.finished());
    circle.advance(sf::microseconds(749999));
    EXPECT_FALSE(circle.finished());
    circle.advance(sf::microseconds(1)); // exactly one second ends it
    EXPECT_TRUE(circle.finished());
    EXPECT_EQ(circle.shape.getRadius(), 1001.f);

    CircleTransition lost({800, 600}, false);
    lost.advance(sf::seconds(3)); // one long frame: capped at the width
    EXPECT_TRUE(lost.finished());
    EXPECT_EQ(lost.shape.getRadius(), 800.f);
}

} // namespace
