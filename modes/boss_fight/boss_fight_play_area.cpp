// What the HUD keeps clear of its tip, clock and season bar here: the boss, and the player's
// fighter, whose own health bar alone may sit over it.
#include "core/mode_table.h"
#include "modes/boss_fight/boss_fight_panel.h"
#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "platform/engine/engine.h"
#include "ui/game_ui_controller.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::BossFight, [] {
    KeepClearMeshes(ko::GameObject::Find("Boss"));
    BossFightStageManager* stage = BossFightStageManager::instance;
    if (!stage || !stage->playerObj) return;
    HudKeepClear* fighter = KeepClearMeshes(stage->playerObj.get());
    GameUIController* hud = GameUIController::Instance;
    BossFightPanel* panel = hud ? hud->ModePanelAs<BossFightPanel>() : nullptr;
    if (fighter && fighter->mayCover.empty() && panel && panel->playerFightBar)
        fighter->mayCover.push_back(panel->playerFightBar->name);
});

}  // namespace
