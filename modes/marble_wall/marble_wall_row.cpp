// The marble wall's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"

float GameModeDefine::Mode7_MarbleWall_TimeCount = 60;
std::int32_t GameModeDefine::Mode7_MarbleWall_MaxPlayerCount = 20;

namespace {

// Each opponent has 3 lives that the elimination checks take away.
void PlayLives(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.RunLivesModeProgressSimulator(roundTimeCount, {3, 0.1f, true});
}

const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::MarbleWall,
    .keyName = "MarbleWall",
    .sceneName = "Mode7_MarbleWall",
    .homePage = 3,
    .timeCount = &GameModeDefine::Mode7_MarbleWall_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode7_MarbleWall_MaxPlayerCount,
    .hud = ModeHud{false, false, false, "", false, false, false},
    .theme = {ko::Color::Hex(0x6C7BFF), ko::Color::Hex(0xFFB347)},
    .simulation = {.run = PlayLives, .failRateLow = 0.8f, .failRateHigh = 0.98f},
});

}  // namespace
