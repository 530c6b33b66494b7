/*
 * Turns a pop message's text back into its request by matching each message type's messageText;
 * any other text gives nothing.
 */
#include "game/AppMessage.hpp"

std::optional<AppMessage> decodeMessage(const std::string& text)
{
    if (text == messageText<PopIfNotMenu>()) {
        return PopIfNotMenu{};
    }
    if (text == messageText<RestartLevel>()) {
        return RestartLevel{};
    }
    if (text == messageText<PopIfNotLevelSelection>()) {
        return PopIfNotLevelSelection{};
    }
    return std::nullopt;
}
