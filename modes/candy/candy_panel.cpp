/*
 * Switches the HUD's tip as the player chooses a candy and supplies the player's progress figure.
 * Two bus events drive the tip, and the panel listens to them from Awake until OnDestroy. Progress
 * is read afresh from the current CandyLogic on each call, so nothing is cached here.
 */
#include "modes/candy/candy_panel.h"

#include "core/event_center.h"
#include "modes/candy/candy_events.h"
#include "modes/candy/candy_logic.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void CandyPanel::Awake() {
    EventCenter::AddListener(eGameEvent_Mode1WaitChoose, this, &CandyPanel::Mode1WaitChoose);
    EventCenter::AddListener(eGameEvent_Mode1ChooseComplete, this, &CandyPanel::Mode1ChooseComplete);
}

void CandyPanel::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode1WaitChoose, this, &CandyPanel::Mode1WaitChoose);
    EventCenter::RemoveListener(eGameEvent_Mode1ChooseComplete, this, &CandyPanel::Mode1ChooseComplete);
}

void CandyPanel::OnMatchStart(GameUIController& hud) {
    hud.HideModeTips();  // the choice's events show it
}

// No candy yet is not the same as a progress of 0, so the empty optional lets the caller tell them
// apart.
std::optional<float> CandyPanel::StageProgress() const {
    if (!CandyLogic::Instance) return std::nullopt;
    return CandyLogic::Instance->AllProgress();
}

void CandyPanel::Mode1WaitChoose() {
    if (GameUIController* hud = GameUIController::Instance) hud->ShowModeTips("Mode_Tips_1_1");
}

void CandyPanel::Mode1ChooseComplete() {
    GameUIController* hud = GameUIController::Instance;
    if (!hud) return;
    hud->SetModeTipsText("Mode_Tips_1");
    hud->CloseModeTipsAfter(kTipSeconds);
}

void BuildCandyPanel(ko::GameObject& hudCanvas) {
    hudCanvas.AddComponent<CandyPanel>();
}
