#pragma once

#include <cstdint>
#include <string>

// The UI string id of a label text: "$TUTORIAL" followed by a number n gives
// 49 + n; any other text gives 58, which reads as a missing string. Throws
// std::invalid_argument when the prefix is followed by no number and
// std::out_of_range when the id would not fit 32 bits.
std::int32_t labelTextToStringId(const std::string& text);
