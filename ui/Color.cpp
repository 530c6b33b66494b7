/*
 * Turns theme colour text into a Color. A leading '#' goes to the hex reader, text ending in ')'
 * goes to the rgb/rgba reader, and anything else is matched case-insensitively against a table of
 * names, where "none" gives an unset colour. Each reader returns an empty optional on any
 * malformed part, never a partial colour.
 */
#include "ui/Color.hpp"

#include "ui/String.hpp"

#include <cctype>
#include <charconv>
#include <vector>

namespace ui {

const Color Color::Black{0, 0, 0};
const Color Color::White{255, 255, 255};
const Color Color::Red{255, 0, 0};
const Color Color::Green{0, 255, 0};
const Color Color::Blue{0, 0, 255};
const Color Color::Yellow{255, 255, 0};
const Color Color::Magenta{255, 0, 255};
const Color Color::Cyan{0, 255, 255};
const Color Color::Transparent{0, 0, 0, 0};

namespace {

// Returns 0..15 for a hex digit in either case and -1 for anything else.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<Color> parseHex(const std::string& digits)
{
    std::vector<int> values;
    for (char c : digits) {
        const int v = hexDigit(c);
        if (v < 0) {
            return std::nullopt;
        }
        values.push_back(v);
    }
    // Short forms repeat each digit, since times 17 equals 0xNN, so "f" gives 255 and "8" gives
    // 136. Long forms pair digits, so "#ff8000" gives 255, 128, 0.
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 16 + values[i + 1]); };
    auto nibble = [&](std::size_t i) { return static_cast<std::uint8_t>(values[i] * 17); };
    // Any digit count other than 3, 4, 6 or 8, zero included, fails. The 3- and 6-digit forms are
    // opaque.
    switch (values.size()) {
    case 3:
        return Color(nibble(0), nibble(1), nibble(2));
    case 4:
        return Color(nibble(0), nibble(1), nibble(2), nibble(3));
    case 6:
        return Color(byte(0), byte(2), byte(4));
    case 8:
        return Color(byte(0), byte(2), byte(4), byte(6));
    default:
        return std::nullopt;
    }
}

std::optional<Color> parseFunction(const std::string& args, std::size_t expected)
{
    std::vector<std::uint8_t> parts;
    std::size_t start = 0;
    // The `<=` lets the text after the last comma be read as a part. A trailing comma or empty
    // parentheses yield an empty part, which fails.
    while (start <= args.size()) {
        auto end = args.find(',', start);
        if (end == std::string::npos) {
            end = args.size();
        }
        const std::string part = trim(args.substr(start, end - start));
        int value = -1;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Each part must be a whole decimal integer in 0..255, so "12a", "-1", "256" and a blank
        // part all fail.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0 || value > 255) {
            return std::nullopt;
        }
        parts.push_back(static_cast<std::uint8_t>(value));
        start = end + 1;
    }
    if (parts.size() != expected) {
        return std::nullopt;
    }
    // The three-part form is always opaque.
    return Color(parts[0], parts[1], parts[2], expected == 4 ? parts[3] : 255);
}

} // namespace

std::optional<Color> Color::parse(const std::string& rawText)
{
    const std::string text = trim(rawText);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text[0] == '#') {
        return parseHex(text.substr(1));
    }
    const std::string lower = toLower(text);
    // The text is non-empty here. The arguments are everything between the opening parenthesis and
    // the final ')', matched in lowercase, so "RGB(1, 2, 3)" works. Any other name ending in ')'
    // fails rather than reaching the name table.
    if (lower.back() == ')') {
        if (lower.starts_with("rgba(")) {
            return parseFunction(lower.substr(5, lower.size() - 6), 4);
        }
        if (lower.starts_with("rgb(")) {
            return parseFunction(lower.substr(4, lower.size() - 5), 3);
        }
        return std::nullopt;
    }
    // "none" maps to the default Color, which is unset; "transparent" is set, with alpha 0.
    static const std::pair<const char*, Color> names[] = {
        {"black", Black}, {"white", White}, {"red", Red},         {"yellow", Yellow},           {"green", Green},
        {"cyan", Cyan},   {"blue", Blue},   {"magenta", Magenta}, {"transparent", Transparent}, {"none", Color()},
    };
    for (const auto& [name, color] : names) {
        if (lower == name) {
            return color;
        }
    }
    return std::nullopt;
}

} // namespace ui
