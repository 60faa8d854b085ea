// The tug of war's entry in the table of modes: its scene and templates, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/tug_war/tug_war_autoplay.h"
#include "modes/tug_war/tug_war_content.h"
#include "modes/tug_war/tug_war_panel.h"

namespace {

const bool kRegistered = ModeTable::Provide(GameMode::TugWar, {
                                                                  .registerContent = RegisterTugWarContent,
                                                                  .attachBot = [] { AttachTugWarAutoplay(); },
                                                                  .buildHudPanel = BuildTugWarPanel,
                                                              });

}  // namespace
