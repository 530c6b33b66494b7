/*
 * Parses theme text into a Theme's global properties and named sections, and builds a widget's
 * renderer data from them with the built-in theme as a fallback. Theme::create reads a file and
 * hands its text, folder and path to ThemeParser. ThemeParser walks the text once, keeping a
 * position and a line counter. Each top-level "name = value;" becomes a global, and each "name [:
 * base] { ... }" becomes a section, which may nest further sections. Every property name is looked
 * up in a fixed table of kinds that decides how its value is read. '&' references and base
 * sections can only name what appears earlier in the text, and every error throws
 * std::runtime_error with the source and line.
 */
#include "ui/Theme.hpp"

#include "ui/FileCheck.hpp"
#include "ui/String.hpp"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

// The kind decides how a value is converted; Section marks names that may hold a nested section or
// an '&' reference to one.
enum class Kind { Color, Outline, Texture, Number, Bool, Style, Section };

const std::unordered_map<std::string, Kind>& propertyKinds()
{
    // Built once on first use; emplace ignores repeated names, so names made by both state lists,
    // such as "BackgroundColorHover", are stored once.
    static const std::unordered_map<std::string, Kind> kinds = [] {
        std::unordered_map<std::string, Kind> map;
        auto add = [&map](Kind kind, std::initializer_list<const char*> names) {
            for (const char* name : names) {
                map.emplace(name, kind);
            }
        };
        // Every state variant of the per-state properties.
        auto states = [&](Kind kind, const char* base, std::initializer_list<const char*> suffixes) {
            // Adds the bare name and the name plus each suffix, so "Texture" with the button
            // states yields "Texture", "TextureHover" and so on up to "TextureFocused".
            map.emplace(base, kind);
            for (const char* suffix : suffixes) {
                map.emplace(std::string(base) + suffix, kind);
            }
        };
        const auto buttonStates = {"Hover", "Down", "DownHover", "Disabled", "DownDisabled", "Focused"};
        const auto checkStates = {"Hover",        "Disabled",        "Focused",       "Checked",
                                  "CheckedHover", "CheckedDisabled", "CheckedFocused"};
        for (const char* base : {"BackgroundColor", "TextColor", "BorderColor"}) {
            states(Kind::Color, base, buttonStates);
            states(Kind::Color, base, checkStates);
        }
        states(Kind::Texture, "Texture", buttonStates);
        states(Kind::Style, "TextStyle", buttonStates);
        states(Kind::Style, "TextStyle", {"Checked"});
        states(Kind::Color, "CheckColor", {"Hover", "Disabled"});
        states(Kind::Color, "ArrowColor", {"Hover", "Disabled"});
        states(Kind::Color, "ArrowBackgroundColor", {"Hover", "Disabled"});
        states(Kind::Color, "SelectedBackgroundColor", {"Hover"});
        states(Kind::Color, "SelectedTextColor", {"Hover"});
        states(Kind::Color, "SelectedBorderColor", {"Hover"});
        states(Kind::Color, "TrackColor", {"Hover"});
        states(Kind::Color, "ThumbColor", {"Hover"});
        states(Kind::Texture, "TextureUnchecked", {"Hover", "Disabled", "Focused"});
        states(Kind::Texture, "TextureChecked", {"Hover", "Disabled", "Focused"});
        states(Kind::Texture, "TextureArrow", {"Hover", "Disabled"});
        states(Kind::Texture, "TextureArrowUp", {"Hover"});
        states(Kind::Texture, "TextureArrowDown", {"Hover"});
        states(Kind::Texture, "TextureTrack", {"Hover"});
        states(Kind::Texture, "TextureThumb", {"Hover"});
        states(Kind::Texture, "TextureTab", {"Hover", "Disabled"});
        states(Kind::Texture, "TextureSelectedTab", {"Hover"});
        states(Kind::Texture, "TextureBackground", {"Disabled"});
        add(Kind::Color, {"TextOutlineColor", "DefaultTextColor", "Color", "SeparatorColor"});
        add(Kind::Texture, {"TextureDisabledTab"});
        add(Kind::Style, {"DefaultTextStyle", "SelectedTextStyle"});
        add(Kind::Outline, {"Borders", "Padding", "DistanceToMouse"});
        add(Kind::Number,
            {"TextOutlineThickness", "SpaceBetweenWidgets", "ScrollbarWidth", "Opacity", "OpacityDisabled",
             "TextDistanceRatio", "DistanceToSide", "RoundedBorderRadius", "TimeToDisplay", "TextSize"});
        add(Kind::Bool, {"ThumbWithinTrack", "TransparentTexture"});
        add(Kind::Section, {"ListBox", "Scrollbar"});
        return map;
    }();
    return kinds;
}

std::optional<float> parseNumber(const std::string& rawText)
{
    const std::string text = trim(rawText);
    float value = 0;
    // from_chars must consume the whole trimmed text, so "1.5px" or an empty text give no value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "(a, b, ...)" or a bare number.
std::optional<std::vector<float>> parseNumberList(const std::string& rawText)
{
    std::string text = trim(rawText);
    // The parentheses are optional but must be paired: "(3, 0)" and "3, 0" both give {3, 0}, while
    // "(3, 0" is rejected.
    if (!text.empty() && text.front() == '(') {
        if (text.back() != ')') {
            return std::nullopt;
        }
        text = text.substr(1, text.size() - 2);
    }
    std::vector<float> values;
    std::stringstream stream(text);
    std::string part;
    // One bad part, including an empty one as in "(1,,2)", rejects the whole list; "()" gives an
    // empty list, which callers reject by its count.
    while (std::getline(stream, part, ',')) {
        const auto value = parseNumber(part);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

} // namespace

// A recursive-descent parser; pos_ and line_ are its only moving state, and every error goes
// through fail.
class ThemeParser {
public:
    ThemeParser(Theme& theme, std::string text, std::filesystem::path folder, std::string source)
        : theme_(theme), text_(std::move(text)), folder_(std::move(folder)), source_(std::move(source))
    {
    }

    // Each round reads one top-level item; the line is saved first so errors point at where the
    // item began.
    void parse()
    {
        for (;;) {
            skipBlank();
            if (atEnd()) {
                return;
            }
            const int line = line_;
            const std::string name = identifier();
            skipBlank();
            if (peek() == '=') {
                ++pos_;
                const std::string value = valueText();
                expectEndOfValue(false);
                // Globals are stored as soon as they are read, so '&' can name them only further
                // down the text.
                setValue(theme_.globals_, name, value, line);
            } else {
                std::string base;
                if (peek() == ':') {
                    ++pos_;
                    skipBlank();
                    base = identifier();
                    skipBlank();
                }
                RendererData section = sectionBody();
                if (!base.empty()) {
                    const auto found = theme_.sections_.find(base);
                    if (found == theme_.sections_.end()) {
                        fail(line, "unknown base section '" + base + "'");
                    }
                    // The base section must already be defined higher in the text; its properties
                    // are passed to fillFrom after the section's own body is read.
                    section.fillFrom(found->second);
                }
                // A later section with the same name replaces the earlier one.
                theme_.sections_[name] = std::move(section);
            }
        }
    }

private:
    [[noreturn]] void fail(int line, const std::string& reason) const
    {
        throw std::runtime_error("Failed to load theme '" + source_ + "': line " + std::to_string(line) + ": " +
                                 reason);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Used wherever the skipped character may be a newline so line_ stays right; the direct pos_
    // increments elsewhere pass only over known single-line tokens.
    void advance()
    {
        if (text_[pos_] == '\n') {
            ++line_;
        }
        ++pos_;
    }

    void skipBlank()
    {
        while (!atEnd()) {
            if (std::isspace(static_cast<unsigned char>(peek()))) {
                advance();
            } else if (text_.compare(pos_, 2, "//") == 0) {
                while (!atEnd() && peek() != '\n') {
                    advance();
                }
            } else if (text_.compare(pos_, 2, "/*") == 0) {
                // Remembered so an unclosed comment is reported at the line where it opened, not
                // at the end of the text.
                const int line = line_;
                pos_ += 2;
                while (!atEnd() && text_.compare(pos_, 2, "*/") != 0) {
                    advance();
                }
                if (atEnd()) {
                    fail(line, "comment is not closed");
                }
                pos_ += 2;
            } else {
                return;
            }
        }
    }

    std::string identifier()
    {
        const std::size_t start = pos_;
        // Names may contain letters, digits, '_' and '.'; finding none of these is an error naming
        // the character found.
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_' || peek() == '.')) {
            ++pos_;
        }
        if (start == pos_) {
            fail(line_, atEnd() ? "unexpected end of file" : std::string("unexpected '") + peek() + "'");
        }
        return text_.substr(start, pos_ - start);
    }

    // The raw value up to ';' or '}' (outside quotes and brackets); comments dropped.
    std::string valueText()
    {
        // depth counts open parentheses so ';' or '}' inside them does not end the value.
        std::string value;
        int depth = 0;
        for (;;) {
            skipBlankInValue(value);
            if (atEnd()) {
                return value;
            }
            const char c = peek();
            if (depth == 0 && (c == ';' || c == '}')) {
                return value;
            }
            // A quoted string is copied with its quotes; a backslash drops itself and keeps the
            // next character, so "a\"b" keeps a"b inside the quotes. A string cannot span lines.
            if (c == '"') {
                value += c;
                advance();
                while (!atEnd() && peek() != '"' && peek() != '\n') {
                    if (peek() == '\\' && pos_ + 1 < text_.size()) {
                        advance();
                    }
                    value += peek();
                    advance();
                }
                if (peek() != '"') {
                    fail(line_, "string is not closed");
                }
            } else if (c == '{') {
                fail(line_, "unexpected '{'");
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                --depth;
            }
            value += peek();
            advance();
        }
    }

    void skipBlankInValue(std::string& value)
    {
        const std::size_t before = pos_;
        skipBlank();
        if (pos_ != before) {
            value += ' ';
        }
    }

    // A global needs its ';'; inside a section a '}' is left in place for sectionBody to consume.
    void expectEndOfValue(bool insideSection)
    {
        if (peek() == ';') {
            ++pos_;
            return;
        }
        if (insideSection && peek() == '}') {
            return; // the last ';' of a section may be left out
        }
        fail(line_, atEnd() ? "missing ';' at the end of the file" : "missing ';'");
    }

    // Reads '{' to the matching '}', recursing for nested sections, and reports an unclosed
    // section at the line of its '{'.
    RendererData sectionBody()
    {
        if (peek() != '{') {
            fail(line_,
                 atEnd() ? "unexpected end of file" : std::string("expected '{' or '=', found '") + peek() + "'");
        }
        const int openLine = line_;
        ++pos_;
        RendererData data;
        for (;;) {
            skipBlank();
            if (atEnd()) {
                fail(openLine, "section is not closed");
            }
            if (peek() == '}') {
                ++pos_;
                return data;
            }
            const int line = line_;
            const std::string name = identifier();
            skipBlank();
            if (peek() == '{') {
                checkKind(name, line, Kind::Section);
                // A nested section is only allowed for names of Section kind and is stored as a
                // shared RendererData under that name.
                data.properties[name] = std::make_shared<RendererData>(sectionBody());
                continue;
            }
            if (peek() != '=') {
                fail(line_, "expected '=' after '" + name + "'");
            }
            ++pos_;
            const std::string value = valueText();
            expectEndOfValue(true);
            setValue(data, name, value, line);
        }
    }

    // An unknown name and a known name of the wrong kind give the same "unknown property" error.
    Kind checkKind(const std::string& name, int line, std::optional<Kind> expected = std::nullopt)
    {
        const auto found = propertyKinds().find(name);
        if (found == propertyKinds().end() || (expected && found->second != *expected)) {
            fail(line, "unknown property '" + name + "'");
        }
        return found->second;
    }

    // A value starting with '&' copies something parsed earlier instead of being converted.
    // Sections are searched before globals, so a section and a global with the same name resolve
    // to the section. A section may only go into a Section-kind property.
    void setValue(RendererData& data, const std::string& name, const std::string& rawValue, int line)
    {
        const Kind kind = checkKind(name, line);
        const std::string value = trim(rawValue);
        if (!value.empty() && value.front() == '&') {
            const std::string target = trim(value.substr(1));
            if (const auto section = theme_.sections_.find(target); section != theme_.sections_.end()) {
                if (kind != Kind::Section) {
                    fail(line, "'" + name + "' cannot hold the section '" + target + "'");
                }
                data.properties[name] = std::make_shared<RendererData>(section->second);
            } else if (const Property* global = theme_.globals_.find(target)) {
                data.properties[name] = *global;
            } else {
                fail(line, "nothing named '" + target + "' to copy");
            }
            return;
        }
        if (value.empty()) {
            fail(line, "missing value for '" + name + "'");
        }
        // Section-kind names given a plain value reach convert and are rejected there.
        data.properties[name] = convert(kind, name, value, line);
    }

    Property convert(Kind kind, const std::string& name, const std::string& value, int line)
    {
        // fail never returns, so bad only gives the lambda a Property return type.
        auto bad = [&]() -> Property { fail(line, "cannot read '" + value + "' as the value of '" + name + "'"); };
        switch (kind) {
        case Kind::Color: {
            const auto color = Color::parse(value);
            return color ? Property(*color) : bad();
        }
        case Kind::Outline: {
            const auto numbers = parseNumberList(value);
            if (!numbers) {
                return bad();
            }
            const auto& n = *numbers;
            // One, two or four numbers are accepted; three or more than four are rejected.
            switch (n.size()) {
            case 1:
                return Outline(n[0]);
            case 2:
                return Outline(n[0], n[1]);
            case 4:
                return Outline(n[0], n[1], n[2], n[3]);
            default:
                return bad();
            }
        }
        case Kind::Number: {
            const auto number = parseNumber(value);
            return number ? Property(*number) : bad();
        }
        case Kind::Bool: {
            const std::string lower = toLower(value);
            // Compared after lowering case, so "TRUE" and "True" also work.
            if (lower == "true" || lower == "1") {
                return true;
            }
            if (lower == "false" || lower == "0") {
                return false;
            }
            return bad();
        }
        case Kind::Style: {
            // Words split by '|' are ORed together: "Bold | Italic" gives bold and italic,
            // "regular" adds nothing, and any other word rejects the value.
            unsigned style = TextStyle::regular;
            std::stringstream stream(value);
            std::string part;
            while (std::getline(stream, part, '|')) {
                const std::string word = toLower(trim(part));
                if (word == "bold") {
                    style |= TextStyle::bold;
                } else if (word == "italic") {
                    style |= TextStyle::italic;
                } else if (word == "underlined") {
                    style |= TextStyle::underlined;
                } else if (word == "strikethrough") {
                    style |= TextStyle::strikeThrough;
                } else if (word != "regular") {
                    return bad();
                }
            }
            return TextStyle{style};
        }
        case Kind::Texture:
            return texture(value, line);
        // These names hold only nested sections or '&' references, so a plain value is an error.
        case Kind::Section:
            return bad();
        }
        return bad();
    }

    // "file.png" Part(x, y, w, h) Middle(x, y, w, h) Smooth|NoSmooth, or None.
    Property texture(const std::string& value, int line)
    {
        // "None" in any case gives an empty texture. Part and Middle are found by searching and
        // then erased, so they may come in any order. Only "Smooth", "NoSmooth" or nothing may
        // remain: "\"a.png\" Part(0, 0, 32, 32) NoSmooth" loads a.png cut to 32x32 without
        // smoothing.
        if (toLower(value) == "none") {
            return Texture();
        }
        if (value.front() != '"') {
            fail(line, "a texture starts with a quoted file name");
        }
        const auto close = value.find('"', 1);
        const std::string file = value.substr(1, close - 1);
        std::string rest = value.substr(close + 1);
        UIntRect part;
        UIntRect middle;
        bool smooth = Texture::getDefaultSmooth();
        auto readRect = [&](const std::string& keyword, UIntRect& rect) {
            const auto at = rest.find(keyword + "(");
            if (at == std::string::npos) {
                return;
            }
            const auto end = rest.find(')', at);
            if (end == std::string::npos) {
                fail(line, "missing ')' after " + keyword);
            }
            // The substring runs from '(' through ')', so parseNumberList sees "(x, y, w, h)".
            const auto numbers = parseNumberList(rest.substr(at + keyword.size(), end - at - keyword.size() + 1));
            if (!numbers || numbers->size() != 4) {
                fail(line, keyword + " needs four numbers");
            }
            // Pixel positions and sizes: whole numbers that an unsigned holds.
            for (float n : *numbers) {
                // Written as a negated test so NaN fails too; fractions are cut off by the cast,
                // so 2.7 becomes 2.
                if (!(n >= 0.f && n < 4294967296.f)) {
                    fail(line, keyword + " needs numbers of 0 or more and below 4294967296");
                }
            }
            rect = UIntRect(static_cast<unsigned>((*numbers)[0]), static_cast<unsigned>((*numbers)[1]),
                            static_cast<unsigned>((*numbers)[2]), static_cast<unsigned>((*numbers)[3]));
            // Erasing the keyword and its rectangle leaves only the flags; a second occurrence
            // stays behind and fails the flag check.
            rest.erase(at, end - at + 1);
        };
        readRect("Part", part);
        readRect("Middle", middle);
        const std::string flags = trim(rest);
        if (flags == "NoSmooth") {
            smooth = false;
        } else if (flags == "Smooth") {
            smooth = true;
        } else if (!flags.empty()) {
            fail(line, "cannot read '" + flags + "' after the texture file");
        }
        const std::filesystem::path path = folder_ / file;
        // Files are found relative to the theme's folder, and a load error from Texture is
        // rethrown as a theme error with this line.
        try {
            return Texture(path.string(), part, middle, smooth);
        } catch (const std::exception& error) {
            fail(line, error.what());
        }
    }

    Theme& theme_;
    std::string text_;
    std::filesystem::path folder_;
    std::string source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

namespace {

Theme::Ptr& defaultTheme()
{
    // Starts empty and changes only through setDefault.
    static Theme::Ptr theme;
    return theme;
}

// The look of widgets when no theme is set: light grey boxes with dark text.
const char* const builtInThemeText = R"(
Button {
    Borders = 1;
    BackgroundColor = #F5F5F5; BackgroundColorHover = white; BackgroundColorDown = #EBEBEB;
    BackgroundColorDisabled = #E6E6E6;
    BorderColor = #3C3C3C; BorderColorHover = black; BorderColorDown = black; BorderColorFocused = #1E1EB4;
    BorderColorDisabled = #7D7D7D;
    TextColor = #3C3C3C; TextColorHover = black; TextColorDown = black; TextColorDisabled = #7D7D7D;
}
CheckBox {
    Borders = 1;
    BackgroundColor = #F5F5F5; BackgroundColorHover = white; BackgroundColorDisabled = #E6E6E6;
    BorderColor = #3C3C3C; BorderColorHover = black; BorderColorFocused = #1E1EB4; BorderColorDisabled = #7D7D7D;
    CheckColor = #3C3C3C; CheckColorHover = black; CheckColorDisabled = #7D7D7D;
    TextColor = #3C3C3C; TextColorHover = black; TextColorDisabled = #7D7D7D;
}
ListBox {
    Borders = 1; Padding = (3, 0);
    BackgroundColor = #F5F5F5; BackgroundColorHover = white; BorderColor = black;
    TextColor = #3C3C3C; TextColorHover = black;
    SelectedBackgroundColor = #006EFF; SelectedBackgroundColorHover = #1E96FF; SelectedTextColor = white;
}
ComboBox {
    Borders = 1; Padding = (3, 0);
    BackgroundColor = #F5F5F5; BackgroundColorDisabled = #E6E6E6; BorderColor = #3C3C3C;
    TextColor = #3C3C3C; TextColorDisabled = #7D7D7D;
    ArrowBackgroundColor = #F5F5F5; ArrowBackgroundColorHover = white; ArrowColor = #3C3C3C; ArrowColorHover = black;
    ListBox = &ListBox;
}
Label {
    TextColor = #3C3C3C;
}
Panel {
    BackgroundColor = white; BorderColor = black;
}
Scrollbar {
    TrackColor = #F5F5F5; ThumbColor = #DCDCDC; ThumbColorHover = #C8C8C8;
}
ScrollablePanel {
    BackgroundColor = white; BorderColor = black; ScrollbarWidth = 16;
    Scrollbar = &Scrollbar;
}
Slider {
    Borders = 1;
    TrackColor = #F5F5F5; TrackColorHover = white; ThumbColor = #F5F5F5; ThumbColorHover = white;
    BorderColor = #3C3C3C; BorderColorHover = black;
}
Tabs {
    Borders = 1;
    BackgroundColor = #F5F5F5; BackgroundColorHover = white; BackgroundColorDisabled = #E6E6E6;
    SelectedBackgroundColor = #006EFF; SelectedBackgroundColorHover = #1E96FF;
    TextColor = #3C3C3C; TextColorHover = black; TextColorDisabled = #7D7D7D; SelectedTextColor = white;
    BorderColor = black;
}
SeparatorLine {
    Color = black;
}
)";

} // namespace

// Reads the whole file in binary and parses relative to its folder; the path itself is the source
// named in error messages.
Theme::Ptr Theme::create(const std::string& path)
{
    if (!isReadableAsFile(path)) {
        throw std::runtime_error("Failed to load theme '" + path + "': it is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Failed to load theme '" + path + "': the file cannot be opened");
    }
    std::ostringstream content;
    content << file.rdbuf();
    auto theme = std::make_shared<Theme>();
    ThemeParser(*theme, content.str(), std::filesystem::path(path).parent_path(), path).parse();
    return theme;
}

void Theme::setDefault(Ptr theme)
{
    defaultTheme() = std::move(theme);
}

Theme::Ptr Theme::getDefault()
{
    return defaultTheme();
}

const Theme& Theme::builtIn()
{
    // Parsed on first use and kept for the rest of the program; it has no folder, so any texture
    // path in it would be taken as it stands.
    static const Theme theme = [] {
        Theme built;
        ThemeParser(built, builtInThemeText, {}, "built-in").parse();
        return built;
    }();
    return theme;
}

const RendererData* Theme::getSection(const std::string& section) const
{
    const auto found = sections_.find(section);
    return found == sections_.end() ? nullptr : &found->second;
}

// Starts from the section's own properties, then calls fillFrom with the globals and then with the
// built-in section of the same name. An unknown section yields only what those two supply. The
// built-in theme skips the last step so it never falls back on itself.
RendererData Theme::getRendererData(const std::string& section) const
{
    RendererData data;
    if (const RendererData* own = getSection(section)) {
        data = *own;
    }
    data.fillFrom(globals_);
    if (this != &builtIn()) {
        if (const RendererData* fallback = builtIn().getSection(section)) {
            data.fillFrom(*fallback);
        }
    }
    return data;
}

} // namespace ui
