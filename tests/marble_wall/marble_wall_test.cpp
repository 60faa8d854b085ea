// The marble wall's rules in its scene: the enemy's throw and line, the 2-s check, the last
// marble's win that cancels the pending loss.
#include "modes/marble_kit/marble_panel.h"
#include "modes/marble_wall/marble_wall_stage_manager.h"
#include "platform/render/mesh_renderer.h"
#include "tests/marbles/marbles_fixture.h"

namespace marbles_test {

namespace {

// Loads the marble wall scene and plays it up to the first moment the player may shoot, which is
// where each test begins. On the way SetUp samples two things that can only be seen earlier, the
// enemy's animation state and the swipe hint during the throw. The tests then shoot by finger or
// by calling ShootMarble, wait for ReadyToShoot between shots, and read the decisions from the
// probe.
class MarbleWallTest : public MarbleSceneTest {
protected:
    void SetUp() override {
        Load(GameMode::MarbleWall);
        StepUntil([&] { return probe->startTime >= 0; });
        engine.StepFrames(1);
        ASSERT_TRUE(Stage().enemyLogic && Stage().enemyLogic->animator);
        enemyStateAtStart = Stage().enemyLogic->animator->currentStateName();
        hintDuringTheThrow = CurrentMarblePanel()->figerTips->activeSelf();
        StepUntil([] {
            return MarbleWallStageManager::instance && MarbleWallStageManager::instance->ReadyToShoot();
        });
    }
    std::string enemyStateAtStart;
    // Starts as true, the value the first test rejects, so only a real sample from SetUp can
    // satisfy it.
    bool hintDuringTheThrow = true;
    MarbleWallStageManager& Stage() { return *MarbleWallStageManager::instance; }
    // The line's material tells who leads: the tests expect entry 0 of bestLineMats after the
    // enemy's throw and entry 1 after the player's win.
    ko::Material* LineMaterial() {
        return Stage().bestLine->GetComponent<ko::MeshRenderer>()->material.get();
    }
};

TEST_F(MarbleWallTest, TheEnemyThrowsFirstAndItsMarbleLiesDownTheLaneUnderItsLine) {
    EXPECT_EQ(enemyStateAtStart, "Throw") << "the stage's throw comes after the enemy's own crouch";
    ASSERT_TRUE(Stage().enemyMarble);
    ko::Vector3 enemy = Stage().enemyMarble->transform().position();
    EXPECT_GT(enemy.x, 3.0f);
    EXPECT_TRUE(Stage().bestLine->activeSelf());
    EXPECT_NEAR(Stage().bestLine->transform().position().x, enemy.x, 0.3f);
    EXPECT_EQ(LineMaterial(), Stage().bestLineMats[0].get());
    // "Swipe to shoot" waits for the first marble at the line.
    EXPECT_FALSE(hintDuringTheThrow);
    EXPECT_TRUE(CurrentMarblePanel()->figerTips->activeSelf());
}

TEST_F(MarbleWallTest, ASwipeDuringTheCheckCostsNothingAndAShortMarbleReloads) {
    // A swipe of 100 pixels on the 1920-pixel screen gives a power of about 0.1 + 0.9 * 100 / 960
    // = 0.19, too weak to win.
    Swipe({540, 300}, {0, 100});
    EXPECT_EQ(Stage().marbleCount, 2);
    Swipe({540, 300}, {0, 100});  // while the first is being judged
    EXPECT_EQ(Stage().marbleCount, 2);
    // The limit leaves half a second over the 2-s check.
    StepUntil([&] { return Stage().ReadyToShoot(); }, 2.5f);
    EXPECT_TRUE(probe->results.empty());
}

TEST_F(MarbleWallTest, ALastMarblePastTheEnemyWinsAndTheLossDueLaterIsCancelled) {
    for (int i = 0; i < 2; ++i) {
        StepUntil([&] { return Stage().ReadyToShoot(); }, 3);
        Stage().ShootMarble(0.15f, 0);
    }
    StepUntil([&] { return Stage().ReadyToShoot(); }, 3);
    Stage().ShootMarble(0.6f, 0);  // to the wall's foot
    double last = ko::Time::timeAsDouble();
    // Runs well past the win at about 2 s, so a loss still pending would have time to show up as a
    // second result.
    StepSeconds(7);
    ASSERT_EQ(probe->results, std::vector<bool>{true});
    EXPECT_NEAR(probe->resultTimes[0] - last, 2.0, 0.1);
    EXPECT_EQ(LineMaterial(), Stage().bestLineMats[1].get());
    EXPECT_TRUE(GameUIController::Instance->endGame);
}

}  // namespace

}  // namespace marbles_test
