// The tug-of-war tapping bar, a small timing game of its own: its outcome goes back to the
// mode on the bus.
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "platform/engine/random.h"
#include "platform/tween/tweens.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"
#include "ui/hud_mode_reads.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// The bar's geometry on the reference canvas: the fill is 800 wide, the marker sits on the
// fill's edge, the good window is 247 wide around its anchored x.
constexpr float kBarWidth = 800.0f;
constexpr float kMarkerY = 17.0f;
// Both edges are offsets from the window's anchored x. At -42 the marker scores between 223 and
// 470, at 260 between 525 and 772.
constexpr float kWindowFrom = 265.0f;
constexpr float kWindowTo = 512.0f;
constexpr float kWindowMinX = -42.0f;
constexpr float kWindowMaxX = 260.0f;
// A share of the whole fill: one tap adds 0.1, or 80 of the bar's 800 units.
constexpr float kTapPower = 0.1f;

ko::RectTransform* RectOf(const ko::Ref<ko::Image>& image) {
    return image ? image->GetComponent<ko::RectTransform>() : nullptr;
}

void SetShown(const ko::Ref<ko::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// --- tug of war ------------------------------------------------------------------------------

float GameUIController::DrainSpeed(float time) {
    // Bar units per second, stepped by seconds played. 120 drains 0.15 of the fill each second, so
    // 1.5 taps a second hold it level; 200 needs 2.5 and 280 needs 3.5.
    if (time <= 20.0f) return 120.0f;
    if (time <= 40.0f) return 200.0f;
    return 280.0f;
}

// The end values meet the sloped part without a jump: 0.03 gives 24 - 11 = 13, and 0.96875 gives
// 775 - 11 = 764. A half-full bar puts the marker at 389.
float GameUIController::MarkerX(float fill) {
    if (fill <= 0.03f) return 13.0f;
    if (fill >= 0.96875f) return 764.0f;
    return fill * kBarWidth - 11.0f;
}

void GameUIController::UpdateBarBar() {
    if (!isMode_4 || !isStartGame || endGame) return;
    float dt = ko::Time::deltaTime();
    addChangeRange += dt;
    barTime += dt;
    if (barLeftImage)
        barLeftImage->SetFillAmount(barLeftImage->fillAmount() - dt * DrainSpeed(barTime) / kBarWidth);
    // The marker has to follow the drained fill before OnTestingRange, which reads the marker's
    // position and not the fill.
    UpdateMarkImagePosition();
    if (addChangeRange >= static_cast<float>(changeRange)) {
        addChangeRange = 0;
        InitChangeRange();
        if (auto* range = RectOf(rangeImage)) {
            // A slide still running is dropped, so only one tween moves the window; its height is
            // kept and only x changes.
            rangeTween_.Kill();
            float x = ko::Random::Range(kWindowMinX, kWindowMaxX);
            rangeTween_ =
                ko::tween::AnchorPos(*range, {x, range->anchoredPosition.y}, 0.5f).SetEase(ko::Ease::Linear);
        }
    }
    if (PointerPressedThisFrame()) TouchBar();
    // Tested every frame, not just on a tap, because the drain and the sliding window can also
    // carry the marker in or out.
    OnTestingRange();
    if (myTeamFill && HudModeReads::tugWarProgress) {
        float goal = HudModeReads::tugWarProgress();
        // Each frame closes a fifth of the remaining gap: from 0.5 towards 1.0 the fill goes to
        // 0.6, then 0.68.
        myTeamFill->SetFillAmount(myTeamFill->fillAmount() + (goal - myTeamFill->fillAmount()) * 0.2f);
    }
}

void GameUIController::TouchBar() {
    if (barLeftImage) barLeftImage->SetFillAmount(barLeftImage->fillAmount() + kTapPower);
    UpdateMarkImagePosition();
    OnTestingRange();
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
}

void GameUIController::UpdateMarkImagePosition() {
    auto* mark = RectOf(markImage);
    if (!mark || !barLeftImage) return;
    mark->anchoredPosition = {MarkerX(barLeftImage->fillAmount()), kMarkerY};
}

void GameUIController::OnTestingRange() {
    auto* mark = RectOf(markImage);
    auto* range = RectOf(rangeImage);
    if (!mark || !range) return;
    float x = mark->anchoredPosition.x;
    float window = range->anchoredPosition.x;
    bool inside = x >= window + kWindowFrom && x <= window + kWindowTo;
    // Only a crossing goes further, so the sprite changes and the enter or exit event is sent once
    // per crossing, however often this runs in a frame.
    if (inside == isRange) return;
    isRange = inside;
    if (barLeftImage) SetSprite(*barLeftImage, inside ? "UITexture/Pb_green_1" : "UITexture/Pb_red_1");
    EventCenter::Broadcast(inside ? EGameEvent::eGameEvent_Mode4TW_EnterPerfectHitArea
                                  : EGameEvent::eGameEvent_Mode4TW_ExitPerfectHitArea);
}

void GameUIController::InitChangeRange() {
    // Whole seconds until the window's next move, which UpdateBarBar compares with the time
    // gathered since the last one.
    changeRange = ko::Random::Range(5, 11);
}
