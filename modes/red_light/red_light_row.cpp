// The red light's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/red_light/red_light_events.h"

float GameModeDefine::Mode2_CrossRoad_TimeCount = 45;
std::int32_t GameModeDefine::Mode2_CrossRoad_MaxPlayerCount = 30;

namespace {

// The runners are characters that move their own records: the simulation only keeps time and
// the ranking.
void KeepTime(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.StartCoroutine(simulator.DoPeriods(roundTimeCount, nullptr, false));
}

const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::CrossRoad,
    .keyName = "CrossRoad",
    .sceneName = "Mode2_CrossRoad",
    .homePage = 2,
    .timeCount = &GameModeDefine::Mode2_CrossRoad_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode2_CrossRoad_MaxPlayerCount,
    .hud = ModeHud{true, false, false, "Mode_Tips_1", false, false, false},
    .theme = {ko::Color::Hex(0x3BCB6B), ko::Color::Hex(0xF2564B)},
    .simulation = {.run = KeepTime, .failRateLow = 0.15f, .failRateHigh = 0.35f, .decidesFates = false},
    .replayFollowsOthers = true,
    .events = {{eGameEvent_Mode2CR_Teacher_EnterWriting, "eGameEvent_Mode2CR_Teacher_EnterWriting"},
               {eGameEvent_Mode2CR_Teacher_EnterTurningToBack,
                "eGameEvent_Mode2CR_Teacher_EnterTurningToBack"},
               {eGameEvent_Mode2CR_Teacher_EnterTurningToFront,
                "eGameEvent_Mode2CR_Teacher_EnterTurningToFront"},
               {eGameEvent_Mode2CR_Teacher_EnterMonitor, "eGameEvent_Mode2CR_Teacher_EnterMonitor"}},
});

}  // namespace
