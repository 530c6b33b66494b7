#pragma once

#include <string>

namespace ui {

// Texts are UTF-8 throughout; a plain string is all the widgets need.
using String = std::string;

// Lower-cases ASCII letters; names in layout texts compare case-insensitively.
std::string toLower(std::string text);

} // namespace ui
