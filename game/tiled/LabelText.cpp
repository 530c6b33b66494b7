#include "game/tiled/LabelText.hpp"

#include <limits>
#include <stdexcept>

std::int32_t labelTextToStringId(const std::string& text)
{
    static const std::string prefix = "$TUTORIAL";
    constexpr std::int32_t missingString = 58;
    constexpr std::int32_t tutorialBase = 49;
    if (text.size() <= 8 || text.compare(0, prefix.size(), prefix) != 0) {
        return missingString;
    }
    const int number = std::stoi(text.substr(prefix.size()));
    // Near the ends of the int range the sum would overflow; such a label is
    // as unusable as one whose number does not fit at all.
    if (number > std::numeric_limits<std::int32_t>::max() - tutorialBase) {
        throw std::out_of_range("label number out of range: " + text);
    }
    return tutorialBase + number;
}
