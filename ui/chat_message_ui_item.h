#pragma once
// One row of the chat feed's recycled list.
#include "match/chat_message_args.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

class ChatMessageUIItem : public ko::Component {
public:
    ko::Ref<ko::Text> msg;
    ChatMessageArgs nowMsg;

    // The list bound this row to message number `idx` of the feed.
    void ScrollCellIndex(int idx);
};
