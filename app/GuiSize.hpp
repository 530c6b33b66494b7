#pragma once

// The unit every menu is measured in: the height of a window title bar at the
// display's DPI, times the player's UI scale.

// The process-wide UI scale, 1 at start.
extern float globalUiScale;

void setUiScale(float scale);

// The scale the sizes below are read at: the UI scale, or a live ScaleLimit's
// where that is lower.
float getEffectiveUiScale();

// The GUI size unit in pixels.
unsigned int getTitleBarHeight();

// While one lives, the unit and the text size are those of the given UI scale
// where it is below the player's: a screen that would not fit its window at
// the player's scale is built whole as at a smaller one. Limits nest; the
// smallest counts.
class ScaleLimit {
public:
    explicit ScaleLimit(float limit);
    ~ScaleLimit();
    ScaleLimit(const ScaleLimit&) = delete;
    ScaleLimit& operator=(const ScaleLimit&) = delete;

private:
    float previous_;
};

// The default character size in pixels. The scale enters twice (once through
// the unit), so text grows faster than the layout.
unsigned int getDefaultTextSize();

// Where the display's DPI comes from; nullptr restores the X display (96 DPI
// without one). Tests put a fixed value in.
using DpiSource = unsigned int (*)();
void setDpiSource(DpiSource source);
