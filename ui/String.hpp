#pragma once

#include <string>

namespace ui {

// Texts are UTF-8 throughout; a plain string is all the widgets need.
using String = std::string;

// Lower-cases ASCII letters; names in layout texts compare case-insensitively.
std::string toLower(std::string text);

// The text without the spaces, tabs and line breaks at either end.
std::string trim(const std::string& text);

} // namespace ui
