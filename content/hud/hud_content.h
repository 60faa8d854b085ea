#pragma once
// The match HUD as a level designer would place it: one canvas with every common panel and
// the mode's own (built by the mode's folder through its row of the table), laid out on the
// 1080 x 1920 portrait canvas, and the GameUIController wired to it. Every mode scene calls
// BuildHud with its mode (its panel and its accent colours).
#include "core/game_mode.h"
#include "core/mode_table.h"
#include "ui/game_ui_controller.h"

// Registers the HUD's pictures and the templates "Prefab/UI/StatusBar" (the overhead name
// bar) and "Prefab/FX/Confetti" with the current engine.
void RegisterHudContent();

// Builds the HUD into the scene being built. RegisterHudContent must have run on this engine.
GameUIController& BuildHud(GameMode mode);

namespace hud_content {

using ModeColors = ModeTheme;
ModeColors ColorsOf(GameMode mode);

}  // namespace hud_content
