// The candy's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "modes/candy/candy_events.h"
#include "modes/candy/candy_progress_sim.h"

// The row below stores the addresses of these two values rather than copies, so a change made here
// at run time is visible through the table.
float GameModeDefine::Mode1_CandyChallenge_TimeCount = 60;
std::int32_t GameModeDefine::Mode1_CandyChallenge_MaxPlayerCount = 30;

namespace {

// The constant exists for its initializer: calling Add while globals are initialized puts the row
// in the table without any explicit call. The simulation is stored as a function pointer and runs
// only when the table's user calls it.
const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::CandyChallenge,
    .keyName = "CandyChallenge",
    .sceneName = "Mode1_CandyChllenge",
    .homePage = 2,
    .timeCount = &GameModeDefine::Mode1_CandyChallenge_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode1_CandyChallenge_MaxPlayerCount,
    .hud = ModeHud{false, false, false, "", true, false, false},
    .theme = {ko::Color::Hex(0xF4A340), ko::Color::Hex(0xFF7FB0)},
    .simulation = {.run = RunCandyProgressSimulation, .failRateLow = 0.01f, .failRateHigh = 0.1f},
    .events = {{eGameEvent_Mode1WaitChoose, "eGameEvent_Mode1WaitChoose"},
               {eGameEvent_Mode1ChooseComplete, "eGameEvent_Mode1ChooseComplete"}},
});

}  // namespace
