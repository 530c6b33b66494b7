#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry per reader of a file a player can edit. Each takes any bytes and
// must come back without crashing: a file the reader refuses is a normal
// outcome, but whatever it accepts must then work (a level must build and
// run, an animation must play), so a failure after an accepted load aborts.
// The libFuzzer drivers and the corpus replay test both call these.
namespace fuzz {

void settings(const std::uint8_t* data, std::size_t size);
void level(const std::uint8_t* data, std::size_t size);
void animation(const std::uint8_t* data, std::size_t size); // ".clip" and ".anim", then playback
void playlist(const std::uint8_t* data, std::size_t size);
void theme(const std::uint8_t* data, std::size_t size);

// The entry of a target by its name (the names above), or null.
using Entry = void (*)(const std::uint8_t*, std::size_t);
Entry entryByName(std::string_view name);

} // namespace fuzz
