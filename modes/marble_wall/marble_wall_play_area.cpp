// What the HUD keeps clear of its tip, clock and season bar here: the enemy, whose marble is
// the one to beat, the player beside it while they wait for the throw, and the marble loaded
// for the next shot.
#include "core/mode_table.h"
#include "modes/marble_kit/loaded_marble_mark.h"
#include "modes/marble_wall/marble_wall_stage_manager.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::MarbleWall, [] {
    KeepClearMeshes(ko::GameObject::Find("Enemy"));
    MarbleWallStageManager* stage = MarbleWallStageManager::instance;
    // Hidden while the player shoots, when the mark is skipped with it.
    if (stage && stage->playerLogic) KeepClearMeshes(&stage->playerLogic->gameObject());
    MarkLoadedMarble(stage);
});

}  // namespace
