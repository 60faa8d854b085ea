// The glass bridge's entry in the table of modes: its scene and templates, its bot.
#include "core/mode_table.h"
#include "modes/glass_bridge/autoplay_glass_bridge.h"
#include "modes/glass_bridge/glass_bridge_content.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::CrossBridge, {
                                                  .registerContent = RegisterGlassBridgeContent,
                                                  .attachBot = [] { GlassBridgeAutoplay::Attach(); },
                                              });

}  // namespace
