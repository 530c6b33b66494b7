#include "game/tiled/LabelText.hpp"

#include "texts/StringIds.hpp"

#include <limits>
#include <stdexcept>

std::int32_t labelTextToStringId(const std::string& text)
{
    static const std::string prefix = "$TUTORIAL";
    if (text.size() <= 8 || text.compare(0, prefix.size(), prefix) != 0) {
        return string_id::missing;
    }
    const int number = std::stoi(text.substr(prefix.size()));
    // Near the ends of the int range the sum would overflow; such a label is
    // as unusable as one whose number does not fit at all.
    if (number > std::numeric_limits<std::int32_t>::max() - string_id::tutorialBase) {
        throw std::out_of_range("label number out of range: " + text);
    }
    return string_id::tutorialBase + number;
}
