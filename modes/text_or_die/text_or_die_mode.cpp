// The quiz's entry in the table of modes: its scene and templates, its bot.
#include "core/mode_table.h"
#include "modes/text_or_die/text_or_die_autoplay.h"
#include "modes/text_or_die/text_or_die_content.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::TextOrDie, {
                                                .registerContent = RegisterTextOrDieContent,
                                                .attachBot = [] { AttachTextOrDieAutoplay(); },
                                            });

}  // namespace
