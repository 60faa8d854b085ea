// Red light's entry in the table of modes: its scene and templates, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/red_light/autoplay_red_light.h"
#include "modes/red_light/red_light_content.h"
#include "modes/red_light/red_light_panel.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::CrossRoad, {
                                                .registerContent = RegisterRedLightContent,
                                                .attachBot = [] { RedLightAutoplay::Attach(); },
                                                .buildHudPanel = BuildRedLightPanel,
                                            });

}  // namespace
