/*
 * Turns button clicks and key presses into jumps of the local player. The start event shows both
 * buttons and the stage's end hides them, and their visibility doubles as the gate for the
 * keyboard. Keys run the same click handlers as the buttons, so both inputs give the same haptic,
 * the same pop and the same jump request. Whether a jump may start is decided by
 * CrossBridgePlayerLogic, not here.
 */
#include "modes/glass_bridge/cross_bridge_dir_control.h"

#include "core/event_center.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {
constexpr float kShowSeconds = 0.3f;
const ko::Vector3 kHiddenScale{0.6f, 0.6f, 1};
}  // namespace

void CrossBridgeDIrControl::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeDIrControl::StartGame);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CrossBridgeDIrControl::OnStageComplete);
    if (leftBtn) leftBtn->onClick.Connect([this] { LeftBtnClick(); });
    if (rightBtn) rightBtn->onClick.Connect([this] { RightBtnClick(); });
    // Hidden after the handlers are connected; StartGame brings them back through Show.
    if (leftBtn) leftBtn->gameObject().SetActive(false);
    if (rightBtn) rightBtn->gameObject().SetActive(false);
}

void CrossBridgeDIrControl::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CrossBridgeDIrControl::StartGame);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CrossBridgeDIrControl::OnStageComplete);
}

void CrossBridgeDIrControl::Show(bool on) {
    for (ko::Button* button : {leftBtn.get(), rightBtn.get()}) {
        if (!button) continue;
        ko::GameObject& obj = button->gameObject();
        if (on) {
            obj.SetActive(true);
            // Starting from the reduced scale on every show lets the grow-in replay even if the
            // button was left at full size.
            obj.transform().SetLocalScale(kHiddenScale);
            ko::tween::Scale(obj.transform(), ko::Vector3::one(), kShowSeconds).SetEase(ko::Ease::OutQuad);
        } else {
            obj.SetActive(false);
        }
    }
}

void CrossBridgeDIrControl::StartGame() {
    Show(true);
}

// The result is ignored, since the buttons go away on a win and on a loss alike.
void CrossBridgeDIrControl::OnStageComplete(bool) {
    Show(false);
}

// The left button stands for both, because Show switches them together; without a left button the
// keys do nothing.
bool CrossBridgeDIrControl::IsShown() const {
    return leftBtn && leftBtn->gameObject().activeInHierarchy();
}

void CrossBridgeDIrControl::Pop(ko::Button& button) {
    ko::Transform& t = button.transform();
    t.SetLocalScale({0.9f, 0.9f, 1});
    ko::tween::Scale(t, ko::Vector3::one(), 0.18f).SetEase(ko::Ease::OutQuad);
}

// The haptic and the pop come before the jump request and do not depend on it, so a press in
// mid-jump is still felt and seen although JumpLeft drops it.
void CrossBridgeDIrControl::LeftBtnClick() {
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    if (leftBtn) Pop(*leftBtn);
    if (CrossBridgePlayerLogic::instance) CrossBridgePlayerLogic::instance->JumpLeft();
}

void CrossBridgeDIrControl::RightBtnClick() {
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    if (rightBtn) Pop(*rightBtn);
    if (CrossBridgePlayerLogic::instance) CrossBridgePlayerLogic::instance->JumpRight();
}

void CrossBridgeDIrControl::Update() {
    if (!IsShown()) return;
    // If both sides are pressed in one frame, left is handled first; once its jump has begun, the
    // right press is dropped.
    if (ko::Input::GetKeyDown(ko::Key::Left) || ko::Input::GetKeyDown(ko::Key::A)) LeftBtnClick();
    if (ko::Input::GetKeyDown(ko::Key::Right) || ko::Input::GetKeyDown(ko::Key::D)) RightBtnClick();
}
