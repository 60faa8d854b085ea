/*
 * Runs the tapping bar frame by frame and shows how the teams stand. While the match is on,
 * HudUpdate drains the power fill, puts the marker on its edge, sends the window to a new spot
 * when its wait is over, takes a tap and then tests the marker against the window. A change of
 * side is broadcast on the event bus, which is how the player's pulling logic and the rule cue
 * learn of it.
 */
#include "modes/tug_war/tug_war_panel.h"

#include "core/event_center.h"
#include "modes/tug_war/tug_war_events.h"
#include "modes/tug_war/tug_war_stage_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// The bar's geometry on the reference canvas: the fill is 800 wide, the marker sits on the
// fill's edge, the good window is 247 wide around its anchored x.
constexpr float kBarWidth = 800.0f;
constexpr float kMarkerY = 17.0f;
// Both limits are added to the window's anchored x and compared with the marker's x. At the lowest
// x, -42, the marker counts from 223 to 470; at the highest, 260, from 525 to 772.
constexpr float kWindowFrom = 265.0f;
constexpr float kWindowTo = 512.0f;
constexpr float kWindowMinX = -42.0f;
constexpr float kWindowMaxX = 260.0f;
constexpr float kTapPower = 0.1f;

ko::RectTransform* RectOf(const ko::Ref<ko::Image>& image) {
    return image ? image->GetComponent<ko::RectTransform>() : nullptr;
}

}  // namespace

// Against a tap of 0.1, or 80 units, these speeds take 1.5, 2.5 and 3.5 taps a second to hold the
// fill level.
float TugWarPanel::DrainSpeed(float time) {
    if (time <= 20.0f) return 120.0f;
    if (time <= 40.0f) return 200.0f;
    return 280.0f;
}

// The end stops meet the slope without a jump: 0.03 * 800 - 11 is 13, and 0.96875 * 800 - 11 is
// 764.
float TugWarPanel::MarkerX(float fill) {
    if (fill <= 0.03f) return 13.0f;
    if (fill >= 0.96875f) return 764.0f;
    return fill * kBarWidth - 11.0f;
}

void TugWarPanel::OnMatchStart(GameUIController& hud) {
    if (barObj) barObj->SetActive(true);
    started_ = true;
    hud.HideCounters();
}

void TugWarPanel::HudUpdate(GameUIController& hud) {
    if (!started_ || !hud.isStartGame || hud.endGame) return;
    float dt = ko::Time::deltaTime();
    addChangeRange += dt;
    barTime += dt;
    if (barLeftImage)
        barLeftImage->SetFillAmount(barLeftImage->fillAmount() - dt * DrainSpeed(barTime) / kBarWidth);
    UpdateMarkImagePosition();
    // changeRange starts at 0, so the first update already moves the window and draws a real wait.
    if (addChangeRange >= static_cast<float>(changeRange)) {
        addChangeRange = 0;
        InitChangeRange();
        if (auto* range = RectOf(rangeImage)) {
            rangeTween_.Kill();
            float x = ko::Random::Range(kWindowMinX, kWindowMaxX);
            rangeTween_ =
                ko::tween::AnchorPos(*range, {x, range->anchoredPosition.y}, 0.5f).SetEase(ko::Ease::Linear);
        }
    }
    if (hud.PointerPressedThisFrame()) TouchBar();
    // Tested on every running frame, tap or not, because the drain and the sliding window can also
    // carry the marker across a limit.
    OnTestingRange();
    if (myTeamFill && TugWarStageManager::instance) {
        float goal = TugWarStageManager::instance->GetProgress();
        myTeamFill->SetFillAmount(myTeamFill->fillAmount() + (goal - myTeamFill->fillAmount()) * 0.2f);
    }
}

void TugWarPanel::TouchBar() {
    if (barLeftImage) barLeftImage->SetFillAmount(barLeftImage->fillAmount() + kTapPower);
    UpdateMarkImagePosition();
    OnTestingRange();
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
}

void TugWarPanel::UpdateMarkImagePosition() {
    auto* mark = RectOf(markImage);
    if (!mark || !barLeftImage) return;
    mark->anchoredPosition = {MarkerX(barLeftImage->fillAmount()), kMarkerY};
}

void TugWarPanel::OnTestingRange() {
    auto* mark = RectOf(markImage);
    auto* range = RectOf(rangeImage);
    if (!mark || !range) return;
    float x = mark->anchoredPosition.x;
    float window = range->anchoredPosition.x;
    bool inside = x >= window + kWindowFrom && x <= window + kWindowTo;
    // Goes on at a change of side alone, so the two tests in a frame with a tap do not announce
    // the same entry twice.
    if (inside == isRange) return;
    isRange = inside;
    if (barLeftImage) {
        if (auto sprite =
                ko::Resources::Load<ko::Sprite>(inside ? "UITexture/Pb_green_1" : "UITexture/Pb_red_1"))
            barLeftImage->sprite = sprite;
    }
    EventCenter::Broadcast(inside ? eGameEvent_Mode4TW_EnterPerfectHitArea
                                  : eGameEvent_Mode4TW_ExitPerfectHitArea);
}

void TugWarPanel::InitChangeRange() {
    changeRange = ko::Random::Range(5, 11);
}

void TugWarPanel::OnMatchEnd(GameUIController& /*hud*/) {
    if (!barObj || !barObj->activeSelf()) return;
    auto* group = barObj->GetComponent<ko::CanvasGroup>();
    if (!group) group = &barObj->AddComponent<ko::CanvasGroup>();
    // The callback keeps its own reference to the bar and tests it, so it need not reach through
    // the panel when the fade ends.
    ko::Ref<ko::GameObject> node = barObj;
    fadeTween_.Kill();
    fadeTween_ = ko::tween::Fade(*group, 0, kFadeSeconds).SetEase(ko::Ease::OutQuad).OnComplete([node] {
        if (node) node->SetActive(false);
    });
}
