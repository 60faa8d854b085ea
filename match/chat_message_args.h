#pragma once
// One line of the chat feed, already localised.
#include <string>
#include <utility>

class ChatMessageArgs {
public:
    ChatMessageArgs() = default;  // no text: the empty string
    explicit ChatMessageArgs(std::string msg) : msgInfo(std::move(msg)) {}

    std::string msgInfo;
};
