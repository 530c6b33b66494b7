#pragma once

#include "texts/StringIds.hpp"

#include <map>
#include <string_view>
#include <vector>

enum class Language : int {
    English = 0,
};

// Every UI text in English, by id. The views point at static literals, so they
// are zero-terminated and live for the whole run.
extern const std::map<int, std::string_view> englishStrings;

// The UI texts of one language. A lookup never allocates.
class StringProvider {
public:
    explicit StringProvider(Language lang);

    // The text of the id, or "--missing string--" for an id without one.
    const char* get(StringId id) const;

    int language;
    // One row per language, each exactly stringCount slots; a slot without
    // data has no text.
    std::vector<std::vector<std::string_view>> table;
};
