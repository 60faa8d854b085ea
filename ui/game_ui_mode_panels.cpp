// The per-mode panels that only show a mode's state: the red-light lamp, the marble counter,
// the guess-order slots, the secret-message meter and the boss-fight health bars.
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"
#include "ui/hud_mode_reads.h"
#include "ui/text_fit.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// A reference the HUD content left unset is skipped, so callers need no null check of their own.
void SetImageShown(const ko::Ref<ko::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

// --- red light -------------------------------------------------------------------------------

void GameUIController::Teacher_EnterWriting(float writingTime) {
    // The word is set here only when the lamp is first shown; in later rounds EnterTurningToBack
    // has already put it back to green.
    if (lightNode && !lightNode->activeSelf()) {
        SetLightWord("Light_Green");
        lightNode->SetActive(true);
    }
    SetImageShown(greenLightImage, true);
    if (!greenTimeFill) return;
    // The earlier drain must stop before the refill, or two tweens would drive the same fill.
    greenFillTween_.Kill();
    greenTimeFill->SetFillAmount(1);
    ko::Ref<GameUIController> self(this);
    greenFillTween_ =
        ko::tween::Fill(*greenTimeFill, 0, writingTime).SetEase(ko::Ease::Linear).OnComplete([self] {
            // The tween can outlive the HUD, so the callback checks its reference before touching
            // any member.
            if (!self) return;
            SetImageShown(self->greenLightImage, false);
            self->SetLightWord("Light_Red");
        });
}

// Stopping the drain also keeps its completion from switching the lamp to red after this reset to
// a full green. The duration passed in is not used.
void GameUIController::EnterTurningToBack(float /*time*/) {
    greenFillTween_.Kill();
    SetImageShown(greenLightImage, true);
    if (greenTimeFill) greenTimeFill->SetFillAmount(1);
    SetLightWord("Light_Green");
}

void GameUIController::SetLightWord(const std::string& key) {
    if (!lightText) return;
    FitText(*lightText, LanguageSetting::GetString(key));
}

// Listeners tell start from end by the flag alone: true here, false in OnJoystickMoveEnd.
void GameUIController::OnJoystickMoveStart() {
    EventCenter::Broadcast(EGameEvent::eGameEvent_PlayerMoveStateChanged, true);
}

void GameUIController::OnJoystickMoveEnd() {
    EventCenter::Broadcast(EGameEvent::eGameEvent_PlayerMoveStateChanged, false);
}
