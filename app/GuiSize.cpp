#include "app/GuiSize.hpp"

#include "app/X11Display.hpp"

#include <algorithm>
#include <limits>

float globalUiScale = 1.f;

namespace {

DpiSource dpiSource = &x11::displayDpi;

float activeScaleLimit = std::numeric_limits<float>::infinity();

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

ScaleLimit::ScaleLimit(float limit) : previous_(activeScaleLimit)
{
    activeScaleLimit = std::min(activeScaleLimit, limit);
}

ScaleLimit::~ScaleLimit()
{
    activeScaleLimit = previous_;
}

float getEffectiveUiScale()
{
    // A scale that is not a number is kept (it gives no size), whatever the limit.
    return activeScaleLimit < globalUiScale ? activeScaleLimit : globalUiScale;
}

unsigned int getTitleBarHeight()
{
    return toSize(static_cast<float>(titleBarSum()) * getEffectiveUiScale());
}

unsigned int getDefaultTextSize()
{
    const unsigned int unit = getTitleBarHeight();
    return toSize(static_cast<float>(unit) / 2.55f * getEffectiveUiScale());
}

void setDpiSource(DpiSource source)
{
    dpiSource = source != nullptr ? source : &x11::displayDpi;
}
