/*
 * Checks zup::polarAngle and zup::isPointInCircle. polarAngle gives the angle of a direction in
 * screen coordinates, where y grows downward. isPointInCircle holds a point only when the point
 * lies closer than the radius to the circle's position.
 */
#include "framework/Circle.hpp"
#include "framework/PolarAngle.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(PolarAngle, DirectionsWithYGrowingDownward)
{
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case {
        float x, y, radians;
    };
    const Case cases[] = {
        {0, -1, 4.712389f},  // up
        {0, 1, 1.5707964f},  // down
        {0, 0, 1.5707964f},  // no direction reads as down
        {-1, 0, 3.1415927f}, // left
        {1, 0, 0.f},         // right
        {1, -1, -pi / 4},    // up-right
        {-2, 2, 3 * pi / 4}, // down-left
    };
    for (const Case& c : cases) {
        // The expected values compare in radians, so a direction of (1, -1) reads as a negative
        // angle.
        EXPECT_FLOAT_EQ(zup::polarAngle(c.x, c.y).asRadians(), c.radians) << c.x << ", " << c.y;
    }
    EXPECT_FLOAT_EQ(zup::polarAngle(-1, 0).asDegrees(), 180.f);
    EXPECT_FLOAT_EQ(zup::polarAngle(0, -1).asDegrees(), 270.f);
}

TEST(Circle, PointsStrictlyInside)
{
    zup::Circle circle;
    EXPECT_FALSE(zup::isPointInCircle(circle, {0, 0})) << "a circle of radius 0 holds nothing";

    // Positioning goes through the zup::Object base. move adds to the position set by setPosition,
    // so the circle sits at (10, 10).
    circle.setRadius(5);
    zup::Object& shape = circle;
    shape.setPosition({4, 6});
    shape.move({6, 4});
    EXPECT_EQ(shape.getPosition(), sf::Vector2f(10, 10));

    // At radius 5 around (10, 10), (15, 10) lies exactly on the edge and is out. (13, 13) is about
    // 4.24 away and is in, while (14, 14) is about 5.66 away and is out.
    const std::pair<sf::Vector2f, bool> cases[] = {
        {{10, 10}, true}, {{14.9f, 10}, true}, {{15, 10}, false}, {{10, 5}, false}, {{13, 13}, true}, {{14, 14}, false},
    };
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(zup::isPointInCircle(circle, point), inside) << point.x << ", " << point.y;
    }
}

} // namespace
