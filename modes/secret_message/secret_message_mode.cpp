// The secret message's entry in the table of modes: its scene, its bot.
#include "core/mode_table.h"
#include "modes/secret_message/secret_message_autoplay.h"
#include "modes/secret_message/secret_message_content.h"

namespace {

const bool kRegistered =
    ModeTable::Provide(GameMode::SeccretMessage, {
                                                     .registerContent = RegisterSecretMessageContent,
                                                     .attachBot = [] { SecretMessageAutoplay::Attach(); },
                                                 });

}  // namespace
