// Red light's entry in the table of modes: its scene and templates, its bot.
#include "core/mode_table.h"
#include "modes/red_light/autoplay_red_light.h"
#include "modes/red_light/red_light_content.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::CrossRoad, {
                                                .registerContent = RegisterRedLightContent,
                                                .attachBot = [] { RedLightAutoplay::Attach(); },
                                            });

}  // namespace
