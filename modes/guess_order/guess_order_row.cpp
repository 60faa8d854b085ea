// The order game's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "modes/guess_order/guess_order_events.h"

// The row below takes the addresses of these two statics, not their values, so a later change to
// either is seen by whoever reads through the row.
float GameModeDefine::Mode8_GuessOrder_TimeCount = 60;
std::int32_t GameModeDefine::Mode8_GuessOrder_MaxPlayerCount = 20;

namespace {

// Added during static initialisation. Each event is listed with its own name as a string, so
// renaming one means changing both halves of its pair.
const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::GuessOrder,
    .keyName = "GuessOrder",
    .sceneName = "Mode8_GuessOrder",
    .homePage = 3,
    .timeCount = &GameModeDefine::Mode8_GuessOrder_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode8_GuessOrder_MaxPlayerCount,
    .hud = ModeHud{false, true, false, "Mode_Tips_8", false, false, false},
    .theme = {ko::Color::Hex(0xFF5CA8), ko::Color::Hex(0x7CE0FF)},
    .simulation = {.failRateLow = 0.5f, .failRateHigh = 0.9f},
    .events = {{eGameEvent_Mode8GuessRight, "eGameEvent_Mode8GuessRight"},
               {eGameEvent_Mode8GuessNotRight, "eGameEvent_Mode8GuessNotRight"},
               {eGameEvent_Mode8RoundStart, "eGameEvent_Mode8RoundStart"},
               {eGameEvent_Mode8RoundEnd, "eGameEvent_Mode8RoundEnd"}},
});

}  // namespace
