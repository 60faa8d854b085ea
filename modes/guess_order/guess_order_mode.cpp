// Guess the order's entry in the table of modes: its scene, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/guess_order/guess_order_autoplay.h"
#include "modes/guess_order/guess_order_content.h"
#include "modes/guess_order/guess_order_panel.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::GuessOrder, {
                                                 .registerContent = RegisterGuessOrderContent,
                                                 .attachBot = [] { AttachGuessOrderAutoplay(); },
                                                 .buildHudPanel = BuildGuessOrderPanel,
                                             });

}  // namespace
