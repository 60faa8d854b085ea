#pragma once
// The chat feed: the announcement lines of the match (joined, survived, eliminated), the
// last 20 kept, oldest first. It fades to faint when nothing new has come for 5 s and
// comes back at the next line. In season mode it keeps no lines at all.
#include <vector>

#include "match/chat_message_args.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_list.h"

class ChatUIController : public ko::Component {
public:
    static inline ChatUIController* Instance = nullptr;

    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFaintAlpha = 0.2f;

    std::vector<ChatMessageArgs> chatMessageArgs;
    int messageMaxCount = 20;
    ko::Ref<ko::InputField> putMessageInput;
    ko::Ref<ko::ScrollList> scrollRect;
    ko::Ref<ko::CanvasGroup> hideGroup;
    float waitHideTime = 0;
    bool haveNewMsg = false;
    ko::Tween a;

    void ReceiveNewChatMsg(const ChatMessageArgs& message);
    void ClearMessage();
    // The player cannot chat: ending an edit posts nothing.
    void SubmitMessage();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha);
};
