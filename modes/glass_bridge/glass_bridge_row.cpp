// The glass bridge's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/glass_bridge/glass_bridge_events.h"

float GameModeDefine::Mode3_CrossBridge_TimeCount = 60;
std::int32_t GameModeDefine::Mode3_CrossBridge_MaxPlayerCount = 30;

namespace {

// The jumpers announce themselves; here they only get their finishing time. Opponents still on
// the bridge at the time-out are the stage's business.
void TimeFinishers(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.StartCoroutine(simulator.DoPeriods(
        roundTimeCount,
        [](PlayerInfo& info, float timer) {
            if (info.progress < 1) return;
            info.state = PlayerProgressState::Win;
            info.winTimeCost = timer;
        },
        false));
}

const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::CrossBridge,
    .keyName = "CrossBridge",
    .sceneName = "Mode3_CrossBridge",
    .homePage = 2,
    .timeCount = &GameModeDefine::Mode3_CrossBridge_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode3_CrossBridge_MaxPlayerCount,
    .hud = ModeHud{false, false, false, "Mode_Tips_3", false, false, false},
    .theme = {ko::Color::Hex(0x4FC3F7), ko::Color::Hex(0xB3E5FC)},
    .simulation = {.run = TimeFinishers, .failRateLow = 0.01f, .failRateHigh = 0.1f, .decidesFates = false},
    .replayFollowsOthers = true,
    .events = {{eGameEvent_Mode3CB_EnterPerfectHitArea, "eGameEvent_Mode3CB_EnterPerfectHitArea"},
               {eGameEvent_BridgeLight, "eGameEvent_BridgeLight"}},
});

}  // namespace
