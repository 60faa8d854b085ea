// What the HUD keeps clear of its tip, clock and season bar here: the enemy, whose marble is
// the one to beat, and the player beside it while they wait for the throw.
#include "core/mode_table.h"
#include "modes/marble_wall/marble_wall_stage_manager.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::MarbleWall, [] {
    KeepClearMeshes(ko::GameObject::Find("Enemy"));
    // Hidden while the player shoots, when the mark is skipped with it.
    if (MarbleWallStageManager* stage = MarbleWallStageManager::instance; stage && stage->playerLogic)
        KeepClearMeshes(&stage->playerLogic->gameObject());
});

}  // namespace
