#include "app/StringProvider.hpp"

const std::map<int, std::string_view> englishStrings{
    {0, "play"},
    {1, "options"},
    {2, "game paused"},
    {3, "exit"},
    {4, "back"},
    {5, "select level"},
    {6, "level finished"},
    {7, "continue"},
    {8, "retry"},
    {9, "apply"},
    {10, "show hints"},
    {11, "grasslands"},
    {12, "factory"},
    {13, "lost levels"},
    {14, "locked"},
    {15, "video"},
    {16, "audio"},
    {17, "input"},
    {18, "bindings"},
    {19, "fullscreen"},
    {20, "resolution"},
    {21, "set ui scale"},
    {22, "set theme"},
    {23, "render box2d colliders"},
    {24, "show fps"},
    {25, "sound volume"},
    {26, "music volume"},
    {27, "gamepad deadzone"},
    {28, "cursor speed"},
    {29, "action"},
    {30, "keyboard/mouse"},
    {31, "gamepad"},
    {32, "same color attracts"},
    {33, "set touch controls scale"},
    {34, "back"},
    {35, "confirm"},
    {36, "cursor up"},
    {37, "cursor down"},
    {38, "cursor left"},
    {39, "cursor right"},
    {40, "menu cycle left"},
    {41, "menu cycle right"},
    {42, "run left"},
    {43, "run right"},
    {44, "jump"},
    {45, "resume game"},
    {46, "restart level"},
    {47, "level selection"},
    {48, "touch screen to start"},
    {49, "press space to start"},
    {50, "magnetize red to\nrepel from red magnets"},
    {51, "maintain initial velocity"},
    {52, "avoid spikes!"},
    {53, "press a to magnetize red\npress d to magnetize blue"},
    {54, "change polarity mid-flight\nto propel yourself"},
    {55, "there are 4 ways to\nfinish this level"},
    {56, "your time"},
    {57, "new best"},
};

namespace {

constexpr const char* missingString = "--missing string--";

} // namespace

StringProvider::StringProvider(Language lang) : language(static_cast<int>(lang))
{
    const std::map<Language, std::map<int, std::string_view>> languages{{Language::English, englishStrings}};

    table.resize(languages.size());
    for (const auto& [lng, texts] : languages) {
        auto& row = table.at(static_cast<std::size_t>(lng));
        row.resize(stringCount);
        for (const auto& [id, text] : texts) {
            if (id >= 0 && id < stringCount) {
                row[static_cast<std::size_t>(id)] = text;
            }
        }
    }
    // A text that a language lacks is taken from the chosen language.
    const auto& chosen = table.at(static_cast<std::size_t>(language));
    for (auto& row : table) {
        for (std::size_t id = 0; id < row.size(); ++id) {
            if (row[id].data() == nullptr) {
                row[id] = chosen[id];
            }
        }
    }
}

const char* StringProvider::get(StringId id) const
{
    if (id < 0 || id >= stringCount) {
        return missingString;
    }
    const std::string_view text = table[static_cast<std::size_t>(language)][static_cast<std::size_t>(id)];
    return text.data() != nullptr ? text.data() : missingString;
}
