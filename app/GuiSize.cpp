#include "app/GuiSize.hpp"

#include "app/X11Display.hpp"

#include <algorithm>
#include <limits>

float globalUiScale = 1.f;

namespace {

DpiSource dpiSource = &x11::displayDpi;

unsigned int activeUnitLimit = std::numeric_limits<unsigned int>::max();

// A title bar is 2 edges of 2 pixels, a sizing frame of 4 and a caption of 23
// at 96 DPI, the classic desktop metrics; it scales with the display's DPI.
int titleBarSum()
{
    constexpr unsigned int pixelsAt96Dpi = 2 * 2 + 4 + 23;
    const unsigned int dpi = dpiSource();
    return static_cast<int>((pixelsAt96Dpi * dpi + 48) / 96);
}

// Truncates toward zero; a size below zero (or not a number) is 0 and one
// beyond the type its largest value, where a plain conversion is undefined.
unsigned int toSize(float value)
{
    constexpr auto highest = static_cast<float>(std::numeric_limits<unsigned int>::max());
    if (!(value > 0.f)) {
        return 0;
    }
    return value >= highest ? std::numeric_limits<unsigned int>::max() : static_cast<unsigned int>(value);
}

} // namespace

void setUiScale(float scale)
{
    globalUiScale = scale;
}

UnitLimit::UnitLimit(unsigned int limit) : previous_(activeUnitLimit)
{
    activeUnitLimit = std::min(activeUnitLimit, limit);
}

UnitLimit::~UnitLimit()
{
    activeUnitLimit = previous_;
}

unsigned int getTitleBarHeight()
{
    return std::min(activeUnitLimit, toSize(static_cast<float>(titleBarSum()) * globalUiScale));
}

unsigned int getDefaultTextSize()
{
    const unsigned int unit = getTitleBarHeight();
    return toSize(static_cast<float>(unit) / 2.55f * globalUiScale);
}

void setDpiSource(DpiSource source)
{
    dpiSource = source != nullptr ? source : &x11::displayDpi;
}
