/*
 * Keeps the feed's lines in a capped list and shows them through a recycled scroll list. Each
 * incoming event appends a line, refills the visible rows and restarts the hide timer that Update
 * counts down. Rows hold no list of their own: they read their line back through Instance, so
 * Awake must have run before a row is bound.
 */
#include "ui/chat_ui_controller.h"

#include "core/event_center.h"
#include "platform/tween/tweens.h"
#include "progression/season_mode_director.h"
#include "ui/chat_message_ui_item.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void ChatUIController::Awake() {
    Instance = this;
    EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this,
                             &ChatUIController::ReceiveNewChatMsg);
    // Bound now: the first lines may arrive before this feed's first update.
    if (scrollRect) {
        scrollRect->bindRow = [](ko::GameObject& row, int index) {
            if (auto* item = row.GetComponent<ChatMessageUIItem>()) item->ScrollCellIndex(index);
        };
    }
}

void ChatUIController::Start() {
    if (putMessageInput) {
        ko::Ref<ChatUIController> self(this);
        // The handler holds its own Ref and tests it, as the input field may outlive this
        // controller.
        putMessageInput->onEndEdit.Connect([self](const std::string&) {
            if (self) self->SubmitMessage();
        });
    }
}

void ChatUIController::OnDestroy() {
    // A newer feed may already have registered itself; only its own entry is cleared.
    if (Instance == this) Instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this,
                                &ChatUIController::ReceiveNewChatMsg);
}

void ChatUIController::ReceiveNewChatMsg(const ChatMessageArgs& message) {
    if (SeasonModeDirector::IsSeasonMode()) return;
    haveNewMsg = true;
    waitHideTime = kShowSeconds;
    if (hideGroup && hideGroup->alpha != 1.0f) FadeTo(1.0f);
    // Drops the oldest line before adding: at 20 lines, the 21st pushes out the first. The empty
    // check keeps erase valid if the maximum is 0.
    if (static_cast<int>(chatMessageArgs.size()) >= messageMaxCount && !chatMessageArgs.empty()) {
        chatMessageArgs.erase(chatMessageArgs.begin());
    }
    chatMessageArgs.push_back(message);
    if (scrollRect) {
        scrollRect->SetItemCount(static_cast<int>(chatMessageArgs.size()));
        scrollRect->RefillCells();
        // The newest line sits at the bottom of the feed, where the eye expects it.
        scrollRect->SetScrollOffset(scrollRect->maxScrollOffset());
    }
}

void ChatUIController::Update() {
    // After the fade the flag stays false, so the timer rests until the next line.
    if (!haveNewMsg) return;
    waitHideTime -= ko::Time::deltaTime();
    if (waitHideTime > 0) return;
    haveNewMsg = false;
    if (hideGroup && hideGroup->alpha != kFaintAlpha) FadeTo(kFaintAlpha);
}

void ChatUIController::FadeTo(float alpha) {
    // Ends the running fade first, so that two tweens never pull the same alpha. Callers check
    // hideGroup, which is dereferenced here.
    a.Kill();
    a = ko::tween::Fade(*hideGroup, alpha, kFadeSeconds);
}

void ChatUIController::ClearMessage() {
    chatMessageArgs.clear();
    if (scrollRect) scrollRect->SetItemCount(0);
}

void ChatUIController::SubmitMessage() {}
