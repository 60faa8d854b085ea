/*
 * Swings the knobs of the two timing sliders and turns the place where one stops into a score. A
 * show event from the stage raises one update flag, HudUpdate moves that knob, and a tap or the
 * stage's own call to StopCardUI lowers the flag and broadcasts the score. Both sliders share
 * isAddBar, so the second starts off in the direction the first was running. Between stages both
 * flags are down and a tap does nothing here.
 */
#include "modes/card_game/card_game_panel.h"

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "modes/card_game/card_game_events.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_ui_controller.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// The sliders run between -380 and 380, 8 units per unit of speed each second.
constexpr float kSliderEnd = 380.0f;
// HudUpdate writes the whole anchored position, so this must match the height the view gives the
// knob, or the knob would jump on its first step.
constexpr float kSliderY = -50.0f;
// At the default cardBarSpeed of 200 the knob covers 1600 units a second, so a sweep of 760 takes
// about 0.48 s.
constexpr float kSliderSpeedScale = 8.0f;

ko::RectTransform* RectOf(const ko::Ref<ko::Image>& image) {
    return image ? image->GetComponent<ko::RectTransform>() : nullptr;
}

}  // namespace

void CardGamePanel::Awake() {
    EventCenter::AddListener(eGameEvent_Mode6ShowJudgeRotationStage, this,
                             &CardGamePanel::ShowJudgeRotationStage);
    EventCenter::AddListener(eGameEvent_Mode6ShowJudgeStrengthStage, this,
                             &CardGamePanel::ShowJudgeStrengthStage);
}

void CardGamePanel::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode6ShowJudgeRotationStage, this,
                                &CardGamePanel::ShowJudgeRotationStage);
    EventCenter::RemoveListener(eGameEvent_Mode6ShowJudgeStrengthStage, this,
                                &CardGamePanel::ShowJudgeStrengthStage);
}

void CardGamePanel::OnMatchStart(GameUIController& hud) {
    SetShown(cardUINode, true);
    hud.HideModeTips();  // the panel's own call to tap takes its place
    hud.HideCounters();
}

void CardGamePanel::SetTips(const std::string& key) {
    if (!cardTips) return;
    if (GameUIController* hud = GameUIController::Instance) {
        hud->FitText(*cardTips, LanguageSetting::GetString(key));
    } else {
        cardTips->text = LanguageSetting::GetString(key);
    }
}

void CardGamePanel::ShowJudgeRotationStage() {
    SetTips("CardGame_Tips_1");
    updateRotationImage = true;
    updateStrengthImage = false;
    SetShown(rotationStageNode, true);
    SetShown(strengthStageNode, false);
}

void CardGamePanel::ShowJudgeStrengthStage() {
    SetTips("CardGame_Tips_2");
    updateStrengthImage = true;
    updateRotationImage = false;
    SetShown(rotationStageNode, false);
    SetShown(strengthStageNode, true);
}

void CardGamePanel::HudUpdate(GameUIController& hud) {
    bool moving = false;
    float step = ko::Time::deltaTime() * cardBarSpeed * kSliderSpeedScale;
    auto run = [&](const ko::Ref<ko::Image>& slider) {
        auto* rect = RectOf(slider);
        if (!rect) return;
        moving = true;
        float x = rect->anchoredPosition.x;
        // The end is tested before the step, so the knob may pass it by up to one step, and the
        // next call only turns it round. At 60 frames a second a step is about 27 units: from 370
        // it goes to 397, stays there for a frame, then runs back.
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
    // The press is read after the move, so the score belongs to the place where the knob now
    // stands.
    if (moving && hud.PointerPressedThisFrame()) StopCardUI();
}

void CardGamePanel::StopCardUI() {
    if (updateRotationImage) {
        // The flag goes down before the broadcast: the stage answers inside that call, and a
        // second stop from there must not score this slider again.
        updateRotationImage = false;
        auto* rect = RectOf(rotationImage);
        EventCenter::Broadcast(eGameEvent_Mode6RotateComplete,
                               GetSuccess(rect ? rect->anchoredPosition.x : 0.0f));
    }
    if (updateStrengthImage) {
        updateStrengthImage = false;
        if (cardTips) cardTips->text.clear();  // the card is on its way: nothing more to tap
        auto* rect = RectOf(strengthImage);
        EventCenter::Broadcast(eGameEvent_Mode6StrengthComplete,
                               GetSuccess(rect ? rect->anchoredPosition.x : 0.0f));
        if (useCardNum <= 2 && useCardNum < static_cast<int>(cardNumImages.size())) {
            // A spent card stays as a dim ghost, so "Throws left" never stands over nothing.
            if (auto& icon = cardNumImages[static_cast<size_t>(useCardNum)]) {
                // The callback keeps its own reference and tests it, as the icon may be gone when
                // the 0.3 s are over.
                ko::Ref<ko::Image> spent = icon;
                ko::tween::Scale(icon->transform(), {0.8f, 0.8f, 1}, 0.3f).OnComplete([spent] {
                    if (spent) spent->color = spent->color.WithAlpha(0.25f);
                });
            }
            ++useCardNum;
        }
    }
}

// The bounds are inclusive and follow the painted bands, 160 and 480 wide around the centre: 80
// scores 100, 81 scores 70, 240 still 70 and 241 scores 20.
int CardGamePanel::GetSuccess(float x) {
    if (x >= -80.0f && x <= 80.0f) return 100;
    if (x >= -240.0f && x <= 240.0f) return 70;
    return 20;
}

void CardGamePanel::OnMatchEnd(GameUIController& /*hud*/) {
    // A slider still running stops without a score.
    updateRotationImage = false;
    updateStrengthImage = false;
}
