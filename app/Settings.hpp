#pragma once

#include "app/Bindings.hpp"

#include <SFML/System/Vector2.hpp>

#include <vector>

struct AudioSettings {
    float soundVolume = 50.f; // percent
    float musicVolume = 50.f; // percent
};

// The desktop size, or 0 x 0 when no display can be reached (asking SFML
// then would end the process).
sf::Vector2u desktopResolution();

// The largest window size the display can make: the largest fullscreen mode,
// and never more than the X protocol's limit (also the answer when no display
// can be reached).
sf::Vector2u largestWindowSize();

struct VideoSettings {
    sf::Vector2u resolution = desktopResolution();
    bool fullscreen = true;
    float uiScale = 1.f;
    bool renderColliders = false; // debug overlay; never saved, so every run starts without it
    bool showFps = false;
};

struct InputSettings {
    float cursorSpeed = 500.f; // pixels per second of the virtual cursor
    float gamepadDeadzone = 10.f;
    bool sameColorAttracts = false;
    float touchControlsSize = 1.f;
};

BindingMap defaultIngameBindings();
BindingMap defaultMenuBindings();

struct BindingSettings {
    BindingMap ingameBindings = defaultIngameBindings();
    BindingMap menuBindings = defaultMenuBindings();
};

struct SaveSettings {
    // Best time in seconds per level index; 0 means no time yet.
    std::vector<float> times;
};

struct FeatureSettings {
    bool showInputSettings = false;
    bool showHints = true;
};

// Everything the game keeps between runs.
struct Settings {
    AudioSettings audio;
    VideoSettings video;
    InputSettings input;
    BindingSettings bindings;
    SaveSettings save;
    FeatureSettings features;
};
