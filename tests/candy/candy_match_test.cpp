// Whole matches, headless, from the scene load to the result: the built-in bot picks a
// candy, traces it through injected fingers and stops the gauge; a player who never touches
// the screen loses when the clock runs out.
#include "candy_fixture.h"
#include "modes/candy/autoplay_candy.h"

namespace candy_test {
namespace {

// The first result the match announces, as the result screen shows it.
struct FirstResult {
    FirstResult() { EventCenter::AddListener(EGameEvent::ShowResultUI, this, &FirstResult::On); }
    ~FirstResult() { EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &FirstResult::On); }
    FirstResult(const FirstResult&) = delete;
    FirstResult& operator=(const FirstResult&) = delete;
    void On(bool win) {
        if (!decided) won = win;
        decided = true;
    }
    bool decided = false;
    bool won = false;
};

// "win", "loss", or "none" when nothing was decided in the match's time.
std::string Play(unsigned seed, bool withBot) {
    ko::Engine engine;
    test_support::PrepareMatchEngine(engine);
    FirstResult result;
    test_support::SeedMatch(seed);
    RegisterHudContent();
    RegisterCandyContent();
    EXPECT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CandyChallenge)));
    if (withBot) CandyAutoplay::Attach();
    test_support::StepUntil(
        engine,
        [&] { return result.decided && GameUIController::Instance && GameUIController::Instance->endGame; },
        200);
    ko::Prefs::Close();
    return result.decided ? (result.won ? "win" : "loss") : "none";
}

TEST(CandyMatch, TheBotCutsItsCandyOut) {
    EXPECT_EQ(Play(1, true), "win");
}

TEST(CandyMatch, WithoutAnyInputTheClockRunsOutAndTheMatchIsLost) {
    EXPECT_EQ(Play(2, false), "loss");
}

}  // namespace
}  // namespace candy_test
