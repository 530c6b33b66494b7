#pragma once

#include <cstdint>
#include <string>

// The UI string id of a label text: "$TUTORIAL" followed by a number n gives
// string_id::tutorialBase + n; any other text gives string_id::missing. Throws
// std::invalid_argument when the prefix is followed by no number and
// std::out_of_range when the id would not fit 32 bits.
std::int32_t labelTextToStringId(const std::string& text);
