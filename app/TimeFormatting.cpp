/*
 * Formats times for display and keeps best times in a vector indexed by level, where 0 means no
 * time; both lookups grow the vector first, so any level index is valid.
 */
#include "app/TimeFormatting.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace {

void growToHold(std::vector<float>& times, std::size_t levelIndex)
{
    // Guards levelIndex + 1, which would wrap to 0 at the size type's limit; new slots are 0, no
    // time.
    if (levelIndex >= times.max_size()) {
        throw std::length_error("best time table cannot hold that level index");
    }
    if (levelIndex >= times.size()) {
        times.resize(levelIndex + 1, 0.f);
    }
}

} // namespace

std::string formatTime(float seconds)
{
    // For 61.5 s: 1 minute, rest 1.5, whole 1, hundredths 50, giving "01:01.50".
    const int minutes = static_cast<int>(seconds / 60.f);
    const float rest = seconds - static_cast<float>(minutes) * 60.f;
    float whole = 0.f;
    const float fraction = std::modf(rest, &whole);
    const int hundredths = static_cast<int>(fraction * 100.f);
    return fmt::format("{:02}:{:02.0f}.{:02d}", minutes, whole, hundredths);
}

std::optional<float> getBestTime(std::vector<float>& times, std::size_t levelIndex)
{
    growToHold(times, levelIndex);
    const float best = times[levelIndex];
    if (best == 0.f) {
        return std::nullopt;
    }
    return best;
}

bool updateBestTime(std::vector<float>& times, std::size_t levelIndex, float time)
{
    growToHold(times, levelIndex);
    float& best = times[levelIndex];
    // Strict >: equalling the best is not a new best.
    if (best == 0.f || best > time) {
        best = time;
        return true;
    }
    return false;
}
