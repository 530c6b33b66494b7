#pragma once

// The abstract actions that screens and the game ask for. They stay plain ints
// everywhere, because they are also the keys of the saved binding maps.
struct InputAction {
    enum : int {
        Back = 0,
        Confirm = 1,
        CursorUp = 2,
        CursorDown = 3,
        CursorLeft = 4,
        CursorRight = 5,
        MenuCycleLeft = 6,
        MenuCycleRight = 7,
        MagnetizeRed = 8,
        MagnetizeBlue = 9,
        Start = 10,
    };
    static constexpr int count = 11;
};
