#include "ui/chat_message_ui_item.h"

#include "ui/chat_ui_controller.h"

void ChatMessageUIItem::ScrollCellIndex(int idx) {
    ChatUIController* feed = ChatUIController::Instance;
    if (!feed || idx < 0 || idx >= static_cast<int>(feed->chatMessageArgs.size())) return;
    nowMsg = feed->chatMessageArgs[static_cast<size_t>(idx)];
    if (msg) msg->text = nowMsg.msgInfo;
}
