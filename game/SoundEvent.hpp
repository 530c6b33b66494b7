#pragma once

#include <variant>

// What the game asks the sound system to play this frame.
struct RedBuzz {};
struct BlueBuzz {};
struct Win {};
struct Lose {};

using SoundEvent = std::variant<RedBuzz, BlueBuzz, Win, Lose>;
