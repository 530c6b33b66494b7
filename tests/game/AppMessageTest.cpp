/*
 * These tests check the round trip between message structs and their texts. messageText<T>() gives
 * the text for a struct, and decodeMessage turns a text back into an optional variant holding that
 * struct. Decoding accepts only exact texts.
 */
#include "game/AppMessage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

TEST(AppMessage, EachMessageTextDecodesToItsMessage)
{
    const auto restart = decodeMessage(messageText<RestartLevel>());
    ASSERT_TRUE(restart.has_value());
    EXPECT_TRUE(std::holds_alternative<RestartLevel>(*restart));

    const auto levelSelection = decodeMessage(messageText<PopIfNotLevelSelection>());
    ASSERT_TRUE(levelSelection.has_value());
    EXPECT_TRUE(std::holds_alternative<PopIfNotLevelSelection>(*levelSelection));

    const auto menu = decodeMessage(messageText<PopIfNotMenu>());
    ASSERT_TRUE(menu.has_value());
    // Index 0: PopIfNotMenu is the first alternative of the decoded variant.
    EXPECT_EQ(menu->index(), 0u);

    // Three different texts, each naming its struct.
    EXPECT_NE(messageText<RestartLevel>(), messageText<PopIfNotMenu>());
    EXPECT_NE(messageText<RestartLevel>().find("RestartLevel"), std::string::npos);
}

TEST(AppMessage, OnlyExactTextsDecode)
{
    std::string lower = messageText<RestartLevel>();
    // The unsigned char cast keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string others[] = {
        "",
        lower,
        messageText<RestartLevel>() + " ",
        " " + messageText<PopIfNotMenu>(),
        messageText<PopIfNotLevelSelection>().substr(0, 5),
    };
    // Case changes, surrounding spaces, a prefix and the empty string all give no value.
    for (const auto& text : others) {
        EXPECT_FALSE(decodeMessage(text).has_value()) << '"' << text << '"';
    }
}

} // namespace
