#pragma once

// The unit every menu is measured in: the height of a window title bar at the
// display's DPI, times the player's UI scale.

// The process-wide UI scale, 1 at start.
extern float globalUiScale;

void setUiScale(float scale);

// The GUI size unit in pixels (no more than a live UnitLimit allows).
unsigned int getTitleBarHeight();

// While one lives, the unit is at most the given number of pixels, and the
// text size follows the smaller unit: a menu column that the full unit would
// overflow is built with a smaller one. Limits nest; the smallest counts.
class UnitLimit {
public:
    explicit UnitLimit(unsigned int limit);
    ~UnitLimit();
    UnitLimit(const UnitLimit&) = delete;
    UnitLimit& operator=(const UnitLimit&) = delete;

private:
    unsigned int previous_;
};

// The default character size in pixels. The scale enters twice (once through
// the unit), so text grows faster than the layout.
unsigned int getDefaultTextSize();

// Where the display's DPI comes from; nullptr restores the X display (96 DPI
// without one). Tests put a fixed value in.
using DpiSource = unsigned int (*)();
void setDpiSource(DpiSource source);
