// The marble toss's rules in its scene: shots, reloads, the last marble's wait, and the bot
// from the start to the result.
#include "modes/marbles/marble_game_stage_manager.h"
#include "modes/marbles/marbles_autoplay.h"
#include "platform/physics/rigidbody.h"
#include "tests/marbles/marbles_fixture.h"

namespace marbles_test {

namespace {

class MarbleGameTest : public MarbleSceneTest {
protected:
    void SetUp() override {
        Load(GameMode::MarbleGame);
        EventCenter::AddListener(EGameEvent::eGameEvent_UpdateMarbleUI, this, &MarbleGameTest::OnShot);
        StepUntil([] {
            return MarbleGameStageManager::instance && MarbleGameStageManager::instance->ReadyToShoot();
        });
    }
    void TearDown() override {
        EventCenter::RemoveListener(EGameEvent::eGameEvent_UpdateMarbleUI, this, &MarbleGameTest::OnShot);
    }
    MarbleGameStageManager& Stage() { return *MarbleGameStageManager::instance; }
    // A gentle straight swipe: the marble stops well short of the hole.
    void SoftSwipe() { Swipe({540, 300}, {0, 120}); }
    void OnShot() { ++shots; }
    int shots = 0;
};

TEST_F(MarbleGameTest, ASwipeDuringTheReloadDoesNothingAndCostsNoMarble) {
    SoftSwipe();
    ASSERT_EQ(shots, 1);
    EXPECT_EQ(Stage().marbleCount, 5);
    EXPECT_FALSE(Stage().ReadyToShoot());
    SoftSwipe();  // within the 0.5 s reload
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(Stage().marbleCount, 5);
    StepUntil([&] { return Stage().ReadyToShoot(); }, 1);
    EXPECT_EQ(Stage().marbleCountInSlot, 4);
    // The shot went along +x from the spawn, the way the swipe pointed.
    ko::Vector3 at = Stage().shotMarbles().front()->transform().position();
    EXPECT_GT(at.x, -4.3f);
    EXPECT_NEAR(at.z, 0, 0.05f);
}

TEST_F(MarbleGameTest, NoReloadAfterTheSixthAndTheLossFiveSecondsLater) {
    for (int i = 0; i < MarbleGameStageManager::MaxMarbleCount; ++i) {
        StepUntil([&] { return Stage().ReadyToShoot(); }, 2);
        SoftSwipe();
    }
    double sixth = ko::Time::timeAsDouble();
    StepSeconds(1);
    EXPECT_FALSE(Stage().ReadyToShoot());
    EXPECT_EQ(Stage().marbleCountInSlot, 0);
    StepUntil([&] { return !probe->results.empty(); }, 6);
    EXPECT_EQ(probe->results, std::vector<bool>{false});
    EXPECT_NEAR(probe->resultTimes[0] - sixth, 5.0, 0.1);
    StepUntil([] { return GameUIController::Instance->endGame; }, 2);
}

TEST_F(MarbleGameTest, TheKeysTurnTheAimAndSpaceShoots) {
    auto& input = engine.GetSystem<ko::InputSystem>();
    input.InjectKey(ko::Key::Right, true);
    StepSeconds(0.4f);
    input.InjectKey(ko::Key::Right, false);
    engine.StepFrames(1);
    EXPECT_EQ(shots, 0);
    input.InjectKey(ko::Key::Space, true);
    engine.StepFrames(1);
    input.InjectKey(ko::Key::Space, false);
    engine.StepFrames(1);
    ASSERT_EQ(shots, 1);
    StepSeconds(1);
    EXPECT_LT(Stage().shotMarbles().front()->transform().position().z, -0.1f)
        << "turned to the screen's right";
}

TEST_F(MarbleGameTest, TheBotWinsThroughTheFingers) {
    auto& bot = MarblesAutoplay::Attach([](const MarbleStageBase&) {
        return std::optional<MarblesAutoplay::Aim>(
            MarblesAutoplay::Aim{MarbleGameStageManager::instance->centerHole->transform().position(), 0.1f});
    });
    StepUntil([] { return GameUIController::Instance->endGame; }, 60);
    EXPECT_EQ(probe->results.front(), true);
    EXPECT_EQ(bot.swipes(), shots);
    EXPECT_GE(Stage().centerHole->marbleKeepInHoleTime, 2.0f - 0.011f);
}

}  // namespace

}  // namespace marbles_test
