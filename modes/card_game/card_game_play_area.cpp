// What the HUD keeps clear of its tip, clock and season bar here: the card to flip.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(
    GameMode::CardGame, [] { KeepClearMeshes(ko::GameObject::Find("FakePlayerBag")); });

}  // namespace
