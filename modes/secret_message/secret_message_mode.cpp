// The secret message's entry in the table of modes: its scene, its bot, its HUD panel.
#include "core/mode_table.h"
#include "modes/secret_message/secret_message_autoplay.h"
#include "modes/secret_message/secret_message_content.h"
#include "modes/secret_message/secret_message_panel.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::SeccretMessage, {
                                                     .registerContent = RegisterSecretMessageContent,
                                                     .attachBot = [] { SecretMessageAutoplay::Attach(); },
                                                     .buildHudPanel = BuildSecretMessagePanel,
                                                 });

}  // namespace
