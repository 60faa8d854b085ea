// The boss fight's entry in the table of modes: its scene and templates, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/boss_fight/boss_fight_autoplay.h"
#include "modes/boss_fight/boss_fight_content.h"
#include "modes/boss_fight/boss_fight_panel.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::BossFight, {
                                                .registerContent = RegisterBossFightContent,
                                                .attachBot = [] { AttachBossFightAutoplay(); },
                                                .buildHudPanel = BuildBossFightPanel,
                                            });

}  // namespace
