/*
 * Keeps the cue line in step with the marker. The window's enter and exit events both end in Show,
 * which stores the side, then sets the text and colour and gives a short kick on a change.
 * AddRuleCue builds the line and hands the component its label.
 */
#include "modes/tug_war/tug_war_rule_cue.h"

#include "content/hud/hud_parts.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "modes/tug_war/tug_war_events.h"
#include "platform/tween/tweens.h"
#include "ui/game_ui_controller.h"
#include "ui/text_fit.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void TugWarRuleCue::Awake() {
    EventCenter::AddListener(eGameEvent_Mode4TW_EnterPerfectHitArea, this, &TugWarRuleCue::OnEnter);
    EventCenter::AddListener(eGameEvent_Mode4TW_ExitPerfectHitArea, this, &TugWarRuleCue::OnExit);
}

void TugWarRuleCue::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode4TW_EnterPerfectHitArea, this, &TugWarRuleCue::OnEnter);
    EventCenter::RemoveListener(eGameEvent_Mode4TW_ExitPerfectHitArea, this, &TugWarRuleCue::OnExit);
    pulse_.Kill();
}

void TugWarRuleCue::Start() {
    // Fills in the line before any event has come; the side passed is the stored one, so there is
    // no kick.
    Show(inZone_);
}

void TugWarRuleCue::OnEnter() {
    Show(true);
}

void TugWarRuleCue::OnExit() {
    Show(false);
}

void TugWarRuleCue::Show(bool inZone) {
    // Compared before the store, or the change would be lost. The store in turn comes before the
    // label test, so a side learned without a label can still be shown by Start.
    bool changed = inZone != inZone_;
    inZone_ = inZone;
    if (!label) return;
    text_fit::SetShrunk(*label, LanguageSetting::GetString(inZone ? kPullingKey : kSlippingKey), fontSize,
                        width);
    label->color = inZone ? hud_content::kGreen : hud_content::kRed;
    if (!changed) return;
    // A small kick on every change, so the eye notices the rule paying or not.
    pulse_.Kill();
    // Set outright after the old tween is killed, so a quick second change starts its kick from
    // 1.18 again.
    label->transform().SetLocalScale({1.18f, 1.18f, 1});
    pulse_ = ko::tween::Scale(label->transform(), {1, 1, 1}, 0.25f).SetEase(ko::Ease::OutQuad);
}

namespace tug_war_content {

void AddRuleCue(ko::GameObject& barPanel) {
    using namespace hud_content;
    ko::GameObject& obj = Widget("RuleCue", barPanel, At({0.5f, 1}, {0, -130}, {800, 54}));
    auto& cue = obj.AddComponent<TugWarRuleCue>();
    cue.label = &Label(obj, cue.fontSize);
    cue.width = 800;
}

}  // namespace tug_war_content
