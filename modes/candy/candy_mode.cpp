// The candy's entry in the table of modes: its scene and templates, its bot, its part of the HUD.
#include "core/mode_table.h"
#include "modes/candy/autoplay_candy.h"
#include "modes/candy/candy_content.h"
#include "modes/candy/candy_panel.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::CandyChallenge, {
                                                     .registerContent = RegisterCandyContent,
                                                     .attachBot = [] { CandyAutoplay::Attach(); },
                                                     .buildHudPanel = BuildCandyPanel,
                                                 });

}  // namespace
