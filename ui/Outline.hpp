/*
 * Holds the four side widths of a box. Constructors take one width for all sides, a horizontal and
 * vertical pair, or each side separately, and sides can be summed.
 */
#pragma once

namespace ui {

// Widths of the four sides of a box: borders and padding.
struct Outline {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr Outline() = default;
    constexpr Outline(float all) : left(all), top(all), right(all), bottom(all) {}
    constexpr Outline(float horizontal, float vertical)
        : left(horizontal), top(vertical), right(horizontal), bottom(vertical)
    {
    }
    constexpr Outline(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    constexpr float getLeft() const { return left; }
    constexpr float getTop() const { return top; }
    constexpr float getRight() const { return right; }
    constexpr float getBottom() const { return bottom; }

    constexpr bool operator==(const Outline&) const = default;
};

// Adds side by side, as for borders plus padding: Outline(2) + Outline(4, 1) gives left 6, top 3,
// right 6, bottom 3.
constexpr Outline operator+(const Outline& a, const Outline& b)
{
    return {a.left + b.left, a.top + b.top, a.right + b.right, a.bottom + b.bottom};
}

using Borders = Outline;
using Padding = Outline;

} // namespace ui
