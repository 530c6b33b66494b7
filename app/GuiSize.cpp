#include "app/GuiSize.hpp"

#include "app/X11Display.hpp"

float globalUiScale = 1.f;

namespace {

DpiSource dpiSource = &x11::displayDpi;

// A title bar is 2 edges of 2 pixels, a sizing frame of 4 and a caption of 23
// at 96 DPI, the classic desktop metrics; it scales with the display's DPI.
int titleBarSum()
{
    constexpr unsigned int pixelsAt96Dpi = 2 * 2 + 4 + 23;
    const unsigned int dpi = dpiSource();
    return static_cast<int>((pixelsAt96Dpi * dpi + 48) / 96);
}

} // namespace

void setUiScale(float scale)
{
    globalUiScale = scale;
}

unsigned int getTitleBarHeight()
{
    return static_cast<unsigned int>(static_cast<float>(titleBarSum()) * globalUiScale);
}

unsigned int getDefaultTextSize()
{
    const unsigned int unit = getTitleBarHeight();
    return static_cast<unsigned int>(static_cast<float>(unit) / 2.55f * globalUiScale);
}

void setDpiSource(DpiSource source)
{
    dpiSource = source != nullptr ? source : &x11::displayDpi;
}
