#include "content/shell/back_key.h"

#include "platform/input/input_system.h"
#include "progression/main_ui_controller.h"
#include "progression/season_mode_director.h"
#include "ui/game_ui_controller.h"

namespace shell_content {

namespace {

bool Shown(const ko::Ref<ko::GameObject>& node) {
    return node && node->activeInHierarchy();
}

bool Press(const ko::Ref<ko::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->Click();
}

}  // namespace

void BackKeyRouter::Awake() {
    ko::GameObject::DontDestroyOnLoad(gameObject());
    token_ = ko::Engine::Current().GetSystem<ko::InputSystem>().onBack.Connect([] { Back(); });
}

void BackKeyRouter::OnDestroy() {
    // The input system may be absent by now; then there is nothing to disconnect.
    if (auto* input = ko::Engine::Current().FindSystem<ko::InputSystem>()) input->onBack.Disconnect(token_);
}

bool BackKeyRouter::Back() {
    // The season's showcase (over the home or over a finished match) goes home.
    if (SeasonModeDirector* season = SeasonModeDirector::Instance; season && season->ShowcaseShown()) {
        season->LeaveShowcaseHome();
        return true;
    }
    if (GameUIController* hud = GameUIController::Instance) {
        // The result screens have their own ways out; the key leaves them alone.
        if (hud->endGame) return false;
        if (Shown(hud->confirmNode)) return Press(hud->cancelBtn);
        return Press(hud->backMainBtn);
    }
    if (MainUIController* home = MainUIController::Instance) return home->CloseTopPanel();
    return false;
}

}  // namespace shell_content
