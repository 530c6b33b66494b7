#include "app/X11Display.hpp"

#include <dlfcn.h>

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace x11 {

namespace {

constexpr unsigned int fallbackDpi = 96;
constexpr double largestDpi = 10000; // anything above is a broken setting

// The few Xlib calls we need, looked up in the library SFML already loads.
struct Connection {
    Display* display = nullptr;
    int (*defaultScreen)(Display*) = nullptr;
    int (*displayHeight)(Display*, int) = nullptr;
    int (*displayHeightMM)(Display*, int) = nullptr;
    double resourceDpi = 0; // "Xft.dpi" from the resources read at connection time, 0 if unset

    Connection()
    {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            return; // nothing to connect to; don't even load the library
        }
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (lib == nullptr) {
            return;
        }
        auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(lib, "XOpenDisplay"));
        auto resources = reinterpret_cast<char* (*)(Display*)>(dlsym(lib, "XResourceManagerString"));
        defaultScreen = reinterpret_cast<int (*)(Display*)>(dlsym(lib, "XDefaultScreen"));
        displayHeight = reinterpret_cast<int (*)(Display*, int)>(dlsym(lib, "XDisplayHeight"));
        displayHeightMM = reinterpret_cast<int (*)(Display*, int)>(dlsym(lib, "XDisplayHeightMM"));
        if (open == nullptr || resources == nullptr || defaultScreen == nullptr || displayHeight == nullptr ||
            displayHeightMM == nullptr) {
            return;
        }
        // The connection and the library stay for the whole run: the answers
        // are asked for every time a widget is sized.
        display = open(nullptr);
        if (display != nullptr) {
            resourceDpi = parseXftDpi(resources(display));
        }
    }

    static double parseXftDpi(const char* text)
    {
        if (text == nullptr) {
            return 0;
        }
        constexpr const char* key = "Xft.dpi:";
        const std::size_t keyLength = std::strlen(key);
        for (const char* line = text; *line != '\0';) {
            if (std::strncmp(line, key, keyLength) == 0) {
                const double value = std::strtod(line + keyLength, nullptr);
                return (value > 0 && value <= largestDpi) ? value : 0;
            }
            const char* next = std::strchr(line, '\n');
            if (next == nullptr) {
                break;
            }
            line = next + 1;
        }
        return 0;
    }
};

const Connection& connection()
{
    static const Connection instance;
    return instance;
}

} // namespace

bool isDisplayReachable()
{
    return connection().display != nullptr;
}

unsigned int displayDpi()
{
    const Connection& c = connection();
    if (c.display == nullptr) {
        return fallbackDpi;
    }
    if (c.resourceDpi > 0) {
        return static_cast<unsigned int>(std::lround(c.resourceDpi));
    }
    const int screen = c.defaultScreen(c.display);
    const int pixels = c.displayHeight(c.display, screen);
    const int millimetres = c.displayHeightMM(c.display, screen);
    const double dpi = millimetres > 0 ? pixels * 25.4 / millimetres : 0;
    return (dpi > 0 && dpi <= largestDpi) ? static_cast<unsigned int>(std::lround(dpi)) : fallbackDpi;
}

} // namespace x11
