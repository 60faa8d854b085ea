/*
 * Shows the doll's phase on the HUD as a lamp, a word and a draining bar. The writing phase starts
 * a tween that empties the bar, and the tween's end, not an event, switches the lamp and word to
 * red. The turn to the back cancels that tween and restores green with a full bar.
 */
#include "modes/red_light/red_light_panel.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "modes/red_light/red_light_events.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

void SetImageShown(const ko::Ref<ko::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void RedLightPanel::Awake() {
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this,
                             &RedLightPanel::Teacher_EnterWriting);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, this,
                             &RedLightPanel::EnterTurningToBack);
}

void RedLightPanel::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this,
                                &RedLightPanel::Teacher_EnterWriting);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, this,
                                &RedLightPanel::EnterTurningToBack);
}

void RedLightPanel::Teacher_EnterWriting(float writingTime) {
    // Only a hidden node gets its word here; in later rounds the word is already green because
    // EnterTurningToBack set it.
    if (lightNode && !lightNode->activeSelf()) {
        SetLightWord("Light_Green");
        lightNode->SetActive(true);
    }
    SetImageShown(greenLightImage, true);
    // The bar's tween is also the clock for the red switch, so without a bar the lamp stays green.
    if (!greenTimeFill) return;
    // An older tween left running would fight over the fill and could turn the lamp red too early.
    greenFillTween_.Kill();
    greenTimeFill->SetFillAmount(1);
    ko::Ref<RedLightPanel> self(this);
    // Linear, so the bar reads as time left: with a writingTime of 4, a quarter is gone after 1
    // second.
    greenFillTween_ =
        ko::tween::Fill(*greenTimeFill, 0, writingTime).SetEase(ko::Ease::Linear).OnComplete([self] {
            if (!self) return;
            SetImageShown(self->greenLightImage, false);
            self->SetLightWord("Light_Red");
        });
}

void RedLightPanel::EnterTurningToBack(float /*time*/) {
    greenFillTween_.Kill();
    SetImageShown(greenLightImage, true);
    if (greenTimeFill) greenTimeFill->SetFillAmount(1);
    SetLightWord("Light_Green");
}

void RedLightPanel::SetLightWord(const std::string& key) {
    if (!lightText) return;
    if (GameUIController* hud = GameUIController::Instance) {
        hud->FitText(*lightText, LanguageSetting::GetString(key));
    } else {
        lightText->text = LanguageSetting::GetString(key);
    }
}

void BuildRedLightPanel(ko::GameObject& screen) {
    using namespace hud_content;
    auto& view = screen.AddComponent<RedLightPanel>();
    // The light sits right above the stick, where the thumb and the eye already are, and
    // leaves the field to the doll.
    ko::GameObject& lamp = RimPanel("LightNode", screen, At({1, 0}, {-48, 560}, {470, 150}), kGreen);
    ko::GameObject& bulb = Widget("Lamp", lamp, At({0, 0.5f}, {22, 0}, {106, 106}));
    // The red disc is always there and the green one lies over it, so hiding green is all it takes
    // to show red.
    Panel(bulb, kRed, 53);
    ko::GameObject& green = Widget("GreenLight", bulb, Fill());
    view.greenLightImage = &Panel(green, kGreen, 53);
    green.SetActive(false);
    view.lightText =
        &Label(Widget("Word", lamp, At({1, 1}, {-22, -16}, {300, 68})), 50, ko::TextAnchor::MiddleLeft);
    view.greenTimeFill = &FillBar(lamp, At({1, 0}, {-22, 26}, {300, 30}), kPowerGreen, ko::Color::white());
    // Stays hidden until the first writing phase; the panel component sits on the screen, not on
    // this node.
    lamp.SetActive(false);
    view.lightNode = &lamp;
}
