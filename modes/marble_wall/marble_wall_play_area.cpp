// What the HUD keeps clear of its tip, clock and season bar here: the enemy marble, the target.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked =
    ModeTable::ProvidePlayArea(GameMode::MarbleWall, [] { KeepClearMeshes(ko::GameObject::Find("Enemy")); });

}  // namespace
