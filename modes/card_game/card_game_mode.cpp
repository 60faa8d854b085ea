// The card duel's entry in the table of modes: its scene and templates, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/card_game/card_game_autoplay.h"
#include "modes/card_game/card_game_content.h"
#include "modes/card_game/card_game_panel.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::CardGame, {
                                               .registerContent = RegisterCardGameContent,
                                               .attachBot = [] { CardGameAutoplay::Attach(); },
                                               .buildHudPanel = BuildCardGamePanel,
                                           });

}  // namespace
