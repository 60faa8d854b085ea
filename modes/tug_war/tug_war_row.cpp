// The tug of war's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "modes/tug_war/tug_war_events.h"
#include "modes/tug_war/tug_war_progress_sim.h"

// In seconds. The row below takes the address of this and of the lobby size, so a reader going
// through the row sees the current value, not a copy made at start-up.
float GameModeDefine::Mode4_TugWar_TimeCount = 60;
// Half of it matches the fifteen seats of a team. The simulation also scales by it: the rope stays
// put until both teams' progress sums to 30 * 0.5 * 0.03 * 2 = 0.9.
std::int32_t GameModeDefine::Mode4_TugWar_MaxPlayerCount = 30;

namespace {

// The constant is there for its initializer, which adds the row to the table during static
// initialization.
const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::TugWar,
    .keyName = "TugWar",
    .sceneName = "Mode4_TugWar",
    .homePage = 2,
    .timeCount = &GameModeDefine::Mode4_TugWar_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode4_TugWar_MaxPlayerCount,
    .hud = ModeHud{false, false, true, "Mode_Tips_4", false, true, true},
    .theme = {ko::Color::Hex(0xFF8A3D), ko::Color::Hex(0x4DA3FF)},
    .simulation = {.run = RunTugWarProgressSimulation,
                   .failRateLow = 0.01f,
                   .failRateHigh = 0.1f,
                   .teams = true,
                   .decidesFates = false},
    .replayFollowsOthers = true,
    .events = {{eGameEvent_Mode4TW_EnterPerfectHitArea, "eGameEvent_Mode4TW_EnterPerfectHitArea"},
               {eGameEvent_Mode4TW_ExitPerfectHitArea, "eGameEvent_Mode4TW_ExitPerfectHitArea"},
               {eGaneEvent_Mode4TugWarEnter, "eGaneEvent_Mode4TugWarEnter"},
               {eGaneEvent_Mode4TugWarOut, "eGaneEvent_Mode4TugWarOut"},
               {eGameEvent_Mode4TW_MoveToTeamOne, "eGameEvent_Mode4TW_MoveToTeamOne"},
               {eGameEvent_Mode4TW_MoveToTeamTwo, "eGameEvent_Mode4TW_MoveToTeamTwo"}},
});

}  // namespace
