#pragma once

// The unit every menu is measured in: the height of a window title bar at the
// display's DPI, times the player's UI scale.

// The process-wide UI scale, 1 at start.
extern float globalUiScale;

void setUiScale(float scale);

// The GUI size unit in pixels.
unsigned int getTitleBarHeight();

// The default character size in pixels. The scale enters twice (once through
// the unit), so text grows faster than the layout.
unsigned int getDefaultTextSize();

// Where the display's DPI comes from; nullptr restores the X display (96 DPI
// without one). Tests put a fixed value in.
using DpiSource = unsigned int (*)();
void setDpiSource(DpiSource source);
