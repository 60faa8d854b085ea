// The secret message's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"

float GameModeDefine::Mode9_SecretMessage_TimeCount = 60;
std::int32_t GameModeDefine::Mode9_SecretMessage_MaxPlayerCount = 20;

namespace {

const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::SeccretMessage,
    .keyName = "SeccretMessage",
    .sceneName = "Mode9_SecretMessage",
    .homePage = 4,
    .timeCount = &GameModeDefine::Mode9_SecretMessage_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode9_SecretMessage_MaxPlayerCount,
    .hud = ModeHud{false, false, false, "Mode_Tips_9", false, false, false},
    .theme = {ko::Color::Hex(0xFFC940), ko::Color::Hex(0x8E7CFF)},
    .simulation = {.baseFailShare = 0.05f, .failRateLow = 0.01f, .failRateHigh = 0.1f},
});

}  // namespace
