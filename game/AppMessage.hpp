#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <variant>

// Requests that travel down the state stack as pop messages. A state that does
// not consume a message pops itself with the same text, so one request can
// unwind several states. The empty message is a plain return.
struct RestartLevel {};
struct PopIfNotLevelSelection {};
struct PopIfNotMenu {};

using AppMessage = std::variant<PopIfNotMenu, RestartLevel, PopIfNotLevelSelection>;

// The text a message travels as: the runtime's name of its type. Senders and
// decodeMessage both ask here, so they always agree.
template <typename Message> std::string messageText()
{
    return typeid(Message).name();
}

// The message whose text is exactly `text`; nothing for the empty text and for
// any other text.
std::optional<AppMessage> decodeMessage(const std::string& text);
