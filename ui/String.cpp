/*
 * Lower-cases ASCII letters and trims spaces, tabs, CR and LF from both ends of a string.
 */
#include "ui/String.hpp"

#include <cctype>

namespace ui {

std::string toLower(std::string text)
{
    for (char& c : text) {
        // The unsigned char cast keeps bytes above 127, such as UTF-8 parts, out of tolower's
        // undefined negative range.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace ui
