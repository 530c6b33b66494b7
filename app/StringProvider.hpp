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

// The texts of each language by id.
using LanguageTexts = std::map<Language, std::map<int, std::string_view>>;

// The UI texts of one language. A lookup never allocates.
class StringProvider {
public:
    // The game's own texts: English only.
    explicit StringProvider(Language lang);
    // Texts a language lacks are taken from `lang`; an id that none has reads
    // as missing. `lang` must be one of the languages given.
    StringProvider(Language lang, const LanguageTexts& languages);

    // The text of the id, or "--missing string--" for an id without one.
    const char* get(StringId id) const;

private:
    int language_;
    // One row per language, each exactly stringCount slots; a slot without
    // data has no text.
    std::vector<std::vector<std::string_view>> table_;
};
