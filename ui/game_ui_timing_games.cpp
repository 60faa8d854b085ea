// The two panels that are small timing games of their own: the tug-of-war tapping bar and
// the card game's spin and strength sliders. Their outcome goes back to the mode on the bus.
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
constexpr float kWindowFrom = 265.0f;
constexpr float kWindowTo = 512.0f;
constexpr float kWindowMinX = -42.0f;
constexpr float kWindowMaxX = 260.0f;
constexpr float kTapPower = 0.1f;

// The card sliders run between -380 and 380, 8 units per unit of speed each second.
constexpr float kSliderEnd = 380.0f;
constexpr float kSliderY = -50.0f;
constexpr float kSliderSpeedScale = 8.0f;

ko::RectTransform* RectOf(const ko::Ref<ko::Image>& image) {
    return image ? image->GetComponent<ko::RectTransform>() : nullptr;
}

void SetShown(const ko::Ref<ko::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// --- tug of war ------------------------------------------------------------------------------

float GameUIController::DrainSpeed(float time) {
    if (time <= 20.0f) return 120.0f;
    if (time <= 40.0f) return 200.0f;
    return 280.0f;
}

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
    UpdateMarkImagePosition();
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
    if (PointerPressedThisFrame()) TouchBar();
    OnTestingRange();
    if (myTeamFill && HudModeReads::tugWarProgress) {
        float goal = HudModeReads::tugWarProgress();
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
    if (inside == isRange) return;
    isRange = inside;
    if (barLeftImage) SetSprite(*barLeftImage, inside ? "UITexture/Pb_green_1" : "UITexture/Pb_red_1");
    EventCenter::Broadcast(inside ? EGameEvent::eGameEvent_Mode4TW_EnterPerfectHitArea
                                  : EGameEvent::eGameEvent_Mode4TW_ExitPerfectHitArea);
}

void GameUIController::InitChangeRange() {
    changeRange = ko::Random::Range(5, 11);
}

// --- card game -------------------------------------------------------------------------------

void GameUIController::ShowJudgeRotationStage() {
    if (cardTips) FitText(*cardTips, LanguageSetting::GetString("CardGame_Tips_1"));
    updateRotationImage = true;
    updateStrengthImage = false;
    SetShown(rotationStageNode, true);
    SetShown(strengthStageNode, false);
}

void GameUIController::ShowJudgeStrengthStage() {
    if (cardTips) FitText(*cardTips, LanguageSetting::GetString("CardGame_Tips_2"));
    updateStrengthImage = true;
    updateRotationImage = false;
    SetShown(rotationStageNode, false);
    SetShown(strengthStageNode, true);
}

void GameUIController::UpdateCardUI() {
    bool moving = false;
    float step = ko::Time::deltaTime() * cardBarSpeed * kSliderSpeedScale;
    auto run = [&](const ko::Ref<ko::Image>& slider) {
        auto* rect = RectOf(slider);
        if (!rect) return;
        moving = true;
        float x = rect->anchoredPosition.x;
        if (!isAddBar) {
            if (x >= -kSliderEnd) {
                x -= step;
            } else {
                isAddBar = true;
            }
        } else {
            if (x <= kSliderEnd) {
                x += step;
            } else {
                isAddBar = false;
            }
        }
        nextX = x;
        rect->anchoredPosition = {x, kSliderY};
    };
    if (updateRotationImage) run(rotationImage);
    if (updateStrengthImage) run(strengthImage);
    if (moving && PointerPressedThisFrame()) StopCardUI();
}

void GameUIController::StopCardUI() {
    if (updateRotationImage) {
        updateRotationImage = false;
        auto* rect = RectOf(rotationImage);
        EventCenter::Broadcast(EGameEvent::eGameEvent_Mode6RotateComplete,
                               GetSuccess(rect ? rect->anchoredPosition.x : 0.0f));
    }
    if (updateStrengthImage) {
        updateStrengthImage = false;
        if (cardTips) cardTips->text.clear();  // the card is on its way: nothing more to tap
        auto* rect = RectOf(strengthImage);
        EventCenter::Broadcast(EGameEvent::eGameEvent_Mode6StrengthComplete,
                               GetSuccess(rect ? rect->anchoredPosition.x : 0.0f));
        if (useCardNum <= 2 && useCardNum < static_cast<int>(cardNumImages.size())) {
            // A spent card stays as a dim ghost, so "Throws left" never stands over nothing.
            if (auto& icon = cardNumImages[static_cast<size_t>(useCardNum)]) {
                ko::Ref<ko::Image> spent = icon;
                ko::tween::Scale(icon->transform(), {0.8f, 0.8f, 1}, 0.3f).OnComplete([spent] {
                    if (spent) spent->color = spent->color.WithAlpha(0.25f);
                });
            }
            ++useCardNum;
        }
    }
}

int GameUIController::GetSuccess(float x) {
    if (x >= -80.0f && x <= 80.0f) return 100;
    if (x >= -240.0f && x <= 240.0f) return 70;
    return 20;
}

void GameUIController::StopCardSliders() {
    updateRotationImage = false;
    updateStrengthImage = false;
}
