// What the HUD keeps clear of its tip, clock and season bar here: the guard, whose look decides.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(
    GameMode::SeccretMessage, [] { KeepClearMeshes(ko::GameObject::Find("SeccretMessageNpc")); });

}  // namespace
