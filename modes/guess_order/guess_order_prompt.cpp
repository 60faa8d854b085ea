/*
 * Polls the stage every frame, reduces its state to one language key and touches the line only
 * when that key differs from the one shown.
 */
#include "modes/guess_order/guess_order_prompt.h"

#include "core/localization/language_setting.h"
#include "modes/guess_order/guess_order_stage_manager.h"
#include "platform/tween/tweens.h"

std::string GuessOrderPrompt::KeyNow() {
    const GuessOrderStageManager* stage = GuessOrderStageManager::instance;
    if (!stage) return {};
    // The order is the priority: a wrong tap wins over the answering phase, and both are tested
    // before isGaming, so they show even when it is false.
    if (stage->wrongTap()) return "Hud_Guess_Wrong";
    if (stage->isChoosing) return "Hud_Guess_YourTurn";
    if (!stage->isGaming) return {};
    if (stage->inRound()) return "Hud_Guess_Watch";
    if (stage->startObj1 && stage->startObj1->activeInHierarchy()) return "Hud_Guess_Start";
    return {};
}

void GuessOrderPrompt::Update() {
    std::string key = KeyNow();
    // Between a round's end and the start button's return the line keeps what it said.
    const GuessOrderStageManager* stage = GuessOrderStageManager::instance;
    if (key.empty() && stage && stage->isGaming) return;
    if (key == shownKey_) return;
    shownKey_ = key;
    // An empty key gets this far only without a stage or outside isGaming, and then hides the
    // line.
    if (node) node->SetActive(!key.empty());
    if (key.empty() || !text) return;
    text->text = LanguageSetting::GetString(key);
    if (node) {
        ko::Transform& t = node->transform();
        ko::tween::KillTweensOf(t);
        t.SetLocalScale({0.8f, 0.8f, 1});
        ko::tween::Scale(t, ko::Vector3::one(), 0.22f).SetEase(ko::Ease::OutQuad);
    }
}
