// What the HUD keeps clear of its tip, clock and season bar here: the local jumper.
#include "core/mode_table.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::CrossBridge, [] {
    if (CrossBridgePlayerLogic::instance) KeepClearMeshes(&CrossBridgePlayerLogic::instance->gameObject());
});

}  // namespace
