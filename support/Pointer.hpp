#pragma once

// Include last: Xlib defines macros such as None and Bool that other headers
// use as names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace testing_support {

// Whether the pointer shows nothing where it stands now: every pixel of the
// cursor image that the X server draws is wholly transparent.
inline bool pointerIsBlank(Display* display)
{
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        return false;
    }
    const unsigned long* pixels = image->pixels;
    const bool blank = std::all_of(pixels, pixels + image->width * image->height,
                                   [](unsigned long argb) { return ((argb >> 24) & 0xFF) == 0; });
    XFree(image);
    return blank;
}

// Waits a while for the pointer to turn blank (a new window may not be
// mapped yet, and until it is the pointer shows what lies below it).
inline bool pointerTurnsBlank(Display* display, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pointerIsBlank(display)) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace testing_support
