/*
 * Drives the stage panel from StageStart and from button handlers. A result panel, once shown,
 * stays up until the next StageStart hides both and rewrites the stage number; EnterNextStage only
 * broadcasts the request. The vibration switch is kept in the user data, and its icon is redrawn
 * from there.
 */
#include "modes/candy/ui_stage_director.h"

#include "core/localization/language_setting.h"

#include "core/event_center.h"
#include "core/user_data_controller.h"
#include "services/haptics/vibrate_controller.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void UIStageDirector::Awake() {
    instance = this;
    SetShown(winPanel, false);
    SetShown(failedPanel, false);
    SetShown(settingPanel, false);
    RefreshVibrateStatus();
    EventCenter::AddListener(EGameEvent::StageStart, this, &UIStageDirector::OnStageStart);
}

void UIStageDirector::OnDestroy() {
    // A newer director may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::StageStart, this, &UIStageDirector::OnStageStart);
}

void UIStageDirector::UpdateStageText(int lv) {
    if (stageText) stageText->text = ko::Format(LanguageSetting::GetString("Candy_Stage"), lv);
}

void UIStageDirector::RefreshVibrateStatus() {
    // The image marks vibration as off, hence the negation.
    SetShown(vibrateClosedImg, !UserDataController::GetVibrate());
}

void UIStageDirector::OnVibrateBtnClick() {
    bool on = !UserDataController::GetVibrate();
    UserDataController::SetVibrate(on);
    RefreshVibrateStatus();
    // The controller carries its own flag, which must follow the saved setting.
    if (VibrateController::instance) VibrateController::instance->virateEnabled = on;
}

void UIStageDirector::OnSettingBtnClick() {
    if (settingPanel) settingPanel->SetActive(!settingPanel->activeSelf());
}

void UIStageDirector::ShowResultWin() {
    SetShown(winPanel, true);
}

void UIStageDirector::ShowResultFailed() {
    SetShown(failedPanel, true);
}

void UIStageDirector::OnStageStart(int lv) {
    UpdateStageText(lv);
    SetShown(winPanel, false);
    SetShown(failedPanel, false);
}

void UIStageDirector::EnterNextStage() {
    EventCenter::Broadcast(EGameEvent::EnterNextStage);
}
