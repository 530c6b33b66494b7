/*
 * Checks that the English StringProvider returns each table text by id and a fixed "--missing
 * string--" text for any id it has no text for, including ids outside 0 to stringCount-1. A second
 * test builds a provider from a supplied table with one entry removed, so that id must also read
 * as missing.
 */
#include "app/StringProvider.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringProviderTest, EnglishTable)
{
    // One text for every id from 0 up to the last.
    ASSERT_EQ(englishStrings.size(), static_cast<std::size_t>(stringCount));
    EXPECT_EQ(englishStrings.begin()->first, 0);
    EXPECT_EQ(englishStrings.rbegin()->first, stringCount - 1);

    const StringProvider strings(Language::English);
    struct Case {
        int id;
        std::string text;
    };
    // Ids 4 and 34 share the text "back", and -1 and 1000 fall outside the id range.
    const std::vector<Case> cases{
        {0, "play"},
        {4, "back"},
        {34, "back"},
        {23, "render box2d colliders"},
        {30, "keyboard/mouse"},
        {50, "magnetize red to\nrepel from red magnets"},
        {53, "press a to magnetize red\npress d to magnetize blue"},
        {54, "change polarity mid-flight\nto propel yourself"},
        {55, "there are 4 ways to\nfinish this level"},
        {57, "new best"},
        {string_id::missing, "--missing string--"},
        {-1, "--missing string--"},
        {1000, "--missing string--"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(strings.get(c.id)), c.text) << c.id;
    }
    // Every text is the literal itself, zero-terminated where the view ends.
    for (const auto& [id, text] : englishStrings) {
        // get returns a C string here, so EXPECT_EQ compares addresses: the provider must hand out
        // the table's own storage, not a copy.
        EXPECT_EQ(strings.get(id), text.data());
        EXPECT_EQ(text.data()[text.size()], '\0');
    }
}

TEST(StringProviderTest, EmptySlotReadsAsMissing)
{
    // The test edits a copy, so the shared englishStrings table keeps id 12 for other tests.
    auto texts = englishStrings;
    texts.erase(12);
    const StringProvider strings(Language::English, {{Language::English, texts}});
    EXPECT_STREQ(strings.get(12), "--missing string--");
}

} // namespace
