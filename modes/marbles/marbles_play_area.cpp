// What the HUD keeps clear of its tip, clock and season bar here: the hole the marbles roll
// for, and the marble loaded for the next shot.
#include "core/mode_table.h"
#include "modes/marble_kit/loaded_marble_mark.h"
#include "modes/marbles/marble_game_stage_manager.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::MarbleGame, [] {
    KeepClearMeshes(ko::GameObject::Find("CenterHole"));
    MarkLoadedMarble(MarbleGameStageManager::instance);
});

}  // namespace
