#include "ui/chat_message_ui_item.h"

#include "platform/ui/rect_transform.h"
#include "ui/chat_ui_controller.h"
#include "ui/text_fit.h"

void ChatMessageUIItem::ScrollCellIndex(int idx) {
    ChatUIController* feed = ChatUIController::Instance;
    if (!feed || idx < 0 || idx >= static_cast<int>(feed->chatMessageArgs.size())) return;
    nowMsg = feed->chatMessageArgs[static_cast<size_t>(idx)];
    if (!msg) return;
    // A line longer than the feed is wide ends in dots instead of running out of the panel.
    auto* rect = msg->GetComponent<ko::RectTransform>();
    float width = rect ? rect->size().x : 0;
    msg->text =
        width > 0 ? text_fit::Ellipsized(nowMsg.msgInfo, msg->fontSize, msg->bold, width) : nowMsg.msgInfo;
}
