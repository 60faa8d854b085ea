// The boss fight's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "modes/boss_fight/boss_fight_events.h"

// The row below stores the address of this variable and of the lobby size, not their values, so a
// later change to either shows through the row.
float GameModeDefine::Mode10_BossFight_TimeCount = 60;
std::int32_t GameModeDefine::Mode10_BossFight_MaxPlayerCount = 20;

namespace {

// Registration happens as this constant is initialised, so linking the file in is enough to add
// the mode; no function has to call it.
const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::BossFight,
    .keyName = "BossFight",
    .sceneName = "Mode10_BossFight",
    .homePage = 4,
    .timeCount = &GameModeDefine::Mode10_BossFight_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode10_BossFight_MaxPlayerCount,
    .hud = ModeHud{false, true, false, "", false, true, false},
    .theme = {ko::Color::Hex(0xFF4D4D), ko::Color::Hex(0xFFC940)},
    .simulation = {.baseFailShare = 0.15f, .failRateLow = 0.01f, .failRateHigh = 0.1f},
    .events = {{eGameEvent_Mode10StartFight, "eGameEvent_Mode10StartFight"},
               {eGameEvent_Mode10BeatBoss, "eGameEvent_Mode10BeatBoss"},
               {eGameEvent_Mode10BeatPlayer, "eGameEvent_Mode10BeatPlayer"},
               {eGameEvent_Mode10EndRun, "eGameEvent_Mode10EndRun"}},
});

}  // namespace
