/*
 * Builds the boss fight's HUD panel and keeps it in step with the stage. The builder creates the
 * widgets and stores them in the panel's fields; match start shows the runner's bar and the hint,
 * and the fight-start event brings in the rest. Health is not sent by events: each HUD update
 * reads it from the stage.
 */
#include "modes/boss_fight/boss_fight_panel.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "core/event_center.h"
#include "modes/boss_fight/boss_fight_events.h"
#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "ui/game_ui_controller.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void BossFightPanel::Awake() {
    EventCenter::AddListener(eGameEvent_Mode10StartFight, this, &BossFightPanel::Mode10StartFight);
}

void BossFightPanel::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode10StartFight, this, &BossFightPanel::Mode10StartFight);
}

void BossFightPanel::OnMatchStart(GameUIController& hud) {
    SetShown(playerFightBar, true);
    SetShown(bossFightMoveTips, true);
    hud.HideModeTips();  // the steering hint says what to do
    hud.HideCounters();
    // If the fight starts within these seconds the hint is already hidden, and this call merely
    // hides it again.
    Invoke("CloseMoveTips", kHintSeconds, [this] { SetShown(bossFightMoveTips, false); });
}

void BossFightPanel::HudUpdate(GameUIController& /*hud*/) {
    const BossFightStageManager* stage = BossFightStageManager::instance;
    // Until the stage has its runner, both bars keep the fill they last had.
    if (!stage || !stage->bossFightPlayerLogic) return;
    // Health counts out of 100, so 30 gives a fill of 0.3 and just reaches the warning level.
    // Before the fight a low bar keeps its normal look and changes on the first update after
    // `isFight` is set. The sprite's name tells whether the swap is done, so it happens once;
    // nothing here swaps it back.
    auto show = [this](const ko::Ref<ko::Image>& fill, float value) {
        if (!fill) return;
        fill->SetFillAmount(value / 100.0f);
        bool warned = fill->sprite && fill->sprite->name == kWarningBarSprite;
        if (isFight && fill->fillAmount() <= kWarningFill && !warned)
            GameUIController::SetSprite(*fill, kWarningBarSprite);
    };
    show(playerFightFill, static_cast<float>(stage->bossFightPlayerLogic->HP));
    show(bossFightFill,
         stage->bossFightFakePlayerLogic ? static_cast<float>(stage->bossFightFakePlayerLogic->HP) : 0.0f);
}

void BossFightPanel::Mode10StartFight() {
    SetShown(bossFightMoveTips, false);
    if (GameUIController* hud = GameUIController::Instance) hud->ShowModeTips("Mode_Tips_10");
    if (vsFightText) vsFightText->text = "VS";
    SetShown(bossFightBar, true);
    isFight = true;
}

void BuildBossFightPanel(ko::GameObject& screen) {
    using namespace hud_content;
    const ModeColors colors = ColorsOf(GameMode::BossFight);
    auto& view = screen.AddComponent<BossFightPanel>();
    // `fill` refers to one of the view's own fields, so the helper sets that field as well as
    // returning the bar. Each bar starts hidden.
    auto bar = [&](const std::string& name, float x, const std::string& key, ko::Color rim, int origin,
                   ko::Ref<ko::Image>& fill) -> ko::GameObject& {
        ko::GameObject& panel = RimPanel(name, screen, LowerBand(kModePanelY + 40, {400, 150}, x), rim);
        LocalLabel(Widget("Name", panel, At({0.5f, 1}, {0, -14}, {380, 50})), key, 36);
        fill = &FillBar(panel, At({0.5f, 0}, {0, 26}, {350, 44}), kBossHealth, ko::Color::white(), origin);
        panel.SetActive(false);
        return panel;
    };
    view.playerFightBar = &bar("PlayerFightBar", -270, "PlayerName_You", kGreen, 0, view.playerFightFill);
    view.bossFightBar = &bar("BossFightBar", 270, "Hud_Boss", colors.accent, 1, view.bossFightFill);
    // Made without words; `Mode10StartFight` writes them in, so the label can stay active from the
    // start.
    view.vsFightText = &Label(Widget("VS", screen, LowerBand(kModePanelY + 40, {160, 120})), 84,
                              ko::TextAnchor::MiddleCenter, kGold);
    view.bossFightMoveTips =
        &Hint(screen, "BossFightMoveTips", kIconFinger, "Hud_Boss_Steer", kModePanelY + 250);
}
