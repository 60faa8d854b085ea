// The card duel's row in the table of modes, and its match length and lobby size.
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/card_game/card_game_events.h"

// The row below takes the addresses of this and the lobby size, not their values, so code that
// reads through the row sees a later change to either.
float GameModeDefine::Mode6_CardGame_TimeCount = 60;
std::int32_t GameModeDefine::Mode6_CardGame_MaxPlayerCount = 20;

namespace {

// Each opponent has 6 lives that the elimination checks take away.
void PlayLives(FakePlayerManager& simulator, float roundTimeCount) {
    simulator.RunLivesModeProgressSimulator(roundTimeCount, {6, 0.1f, true});
}

// The constant exists for its initializer, which adds the row during static initialization,
// without a call from elsewhere. The event list pairs each id of card_game_events.h with its
// printed name, so a new id there needs an entry here too.
const bool kRow = ModeTable::Add(ModeRow{
    .mode = GameMode::CardGame,
    .keyName = "CardGame",
    .sceneName = "Mode6_CardGame",
    .homePage = 3,
    .timeCount = &GameModeDefine::Mode6_CardGame_TimeCount,
    .maxPlayerCount = &GameModeDefine::Mode6_CardGame_MaxPlayerCount,
    .hud = ModeHud{false, true, false, "", false, false, false},
    .theme = {ko::Color::Hex(0x2EC4B6), ko::Color::Hex(0xFF6B6B)},
    .simulation = {.run = PlayLives, .failRateLow = 0.8f, .failRateHigh = 0.98f},
    .events = {{eGameEvent_Mode6RotateComplete, "eGameEvent_Mode6RotateComplete"},
               {eGameEvent_Mode6StrengthComplete, "eGameEvent_Mode6StrengthComplete"},
               {eGameEvent_Mode6ShowJudgeRotationStage, "eGameEvent_Mode6ShowJudgeRotationStage"},
               {eGameEvent_Mode6ShowJudgeStrengthStage, "eGameEvent_Mode6ShowJudgeStrengthStage"},
               {eGameEvent_Mode6BagShock, "eGameEvent_Mode6BagShock"}},
});

}  // namespace
