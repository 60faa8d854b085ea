// Whole matches, headless, from the scene load to the result: the built-in bot picks a
// candy, traces it through injected fingers and stops the gauge; a player who never touches
// the screen loses when the clock runs out.
#include "candy_fixture.h"
#include "modes/candy/autoplay_candy.h"

namespace candy_test {
namespace {

PlayerProgressState Play(unsigned seed, bool withBot) {
    ko::Engine engine;
    PrepareEngine(engine);
    Seed(seed);
    RegisterHudContent();
    RegisterCandyContent();
    EXPECT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CandyChallenge)));
    if (withBot) CandyAutoplay::Attach();
    PlayerProgressState state = PlayerProgressState::InChallenge;
    test_support::StepUntil(
        engine,
        [&] {
            PlayerInfo* me = FakePlayerManager::Instance ? FakePlayerManager::Instance->MyPlayerInfo() : nullptr;
            if (me && GameUIController::Instance && GameUIController::Instance->endGame) state = me->state;
            return state != PlayerProgressState::InChallenge;
        },
        200);
    ko::Prefs::Close();
    return state;
}

TEST(CandyMatch, TheBotCutsItsCandyOut) {
    EXPECT_EQ(Play(1, true), PlayerProgressState::Win);
}

TEST(CandyMatch, WithoutAnyInputTheClockRunsOutAndTheMatchIsLost) {
    EXPECT_EQ(Play(2, false), PlayerProgressState::Lose);
}

}  // namespace
}  // namespace candy_test
