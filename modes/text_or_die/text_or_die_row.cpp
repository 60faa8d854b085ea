// The quiz's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"

float GameModeDefine::Mode12_TextOrDie_TimeCount = 60;
std::int32_t GameModeDefine::Mode12_TextOrDie_MaxPlayerCount = 20;

namespace {

// The quiz has no place on the home or in the seasons; only --mode reaches it. It decides its
// contestants question by question; the generic simulation's check waits until after the round
// (the whole field at 95 % of the time) for any left over.
const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::TextOrDie,
    .keyName = "TextOrDie",
    .sceneName = "Mode12_TextOrDie",
    .homePage = 0,
    .timeCount = &GameModeDefine::Mode12_TextOrDie_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode12_TextOrDie_MaxPlayerCount,
    .hud = ModeHud{false, false, false, "Mode_Tips_12", false, false, false},
    .theme = {},
    .simulation = {.baseFailShare = 1.0f, .failRateLow = 0.01f, .failRateHigh = 0.1f},
});

}  // namespace
