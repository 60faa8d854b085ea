// The marbles's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"

float GameModeDefine::Mode5_MarbleGame_TimeCount = 60;
std::int32_t GameModeDefine::Mode5_MarbleGame_MaxPlayerCount = 20;

namespace {

// Each opponent has 6 lives that the elimination checks take away.
void PlayLives(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.RunLivesModeProgressSimulator(roundTimeCount, {6, 0.2f, false});
}

const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::MarbleGame,
    .keyName = "MarbleGame",
    .sceneName = "Mode5_MarbleGame",
    .homePage = 3,
    .timeCount = &GameModeDefine::Mode5_MarbleGame_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode5_MarbleGame_MaxPlayerCount,
    .hud = ModeHud{false, false, false, "", false, false, false},
    .theme = {ko::Color::Hex(0x9B6BFF), ko::Color::Hex(0xFFD23F)},
    .simulation = {.run = PlayLives, .failRateLow = 0.9f, .failRateHigh = 0.99f},
});

}  // namespace
