// The boss fight through its scene: the pick-ups' arithmetic, steering within the track,
// strikes only in the fight, the boss striking back, and the built-in bot.
#include <cmath>

#include "boss_fight_fixture.h"
#include "modes/boss_fight/boss_fight_autoplay.h"

namespace boss_fight_test {
namespace {

TEST_F(BossFightTest, PickUpsAddAndTakeFiveWithinZeroAndAHundredAndZeroLoses) {
    struct Case {
        const char* pickUp;
        int before, after;
        bool lost;
    };
    const Case cases[] = {{BossFightBuffSpawnPoint::kAddTemplate, 98, 100, false},
                          {BossFightBuffSpawnPoint::kAddTemplate, 30, 35, false},
                          {BossFightBuffSpawnPoint::kReduceTemplate, 30, 25, false},
                          {BossFightBuffSpawnPoint::kReduceTemplate, 3, 0, true}};
    StepUntilRunning();
    // A clear track: only the test's own pick-ups count.
    for (auto* point : ko::GameObject::FindObjectsOfType<BossFightBuffSpawnPoint>())
        if (point->pickUp()) point->pickUp()->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pickUp << " at " << c.before);
        Runner().HP = c.before;
        unsigned long long pulses = ko::Haptics::PulseCount();
        // Laid on the runner's way, where it runs into it within a few frames.
        ko::GameObject* pick = ko::Resources::Instantiate(c.pickUp);
        ASSERT_NE(pick, nullptr);
        pick->transform().SetPosition(RunnerAt() + ko::Vector3(0, 0.75f, 1.2f));
        engine.StepSeconds(0.6f);
        EXPECT_EQ(Runner().HP, c.after);
        EXPECT_FALSE(pick->activeSelf());
        EXPECT_EQ(log->results, c.lost ? std::vector<bool>{false} : std::vector<bool>{});
        // One pulse for health, a series of three for harm.
        bool harm = c.pickUp == std::string(BossFightBuffSpawnPoint::kReduceTemplate);
        EXPECT_EQ(ko::Haptics::PulseCount() - pulses, harm ? 3u : 1u);
    }
    EXPECT_FALSE(Stage().isRunning);
}

TEST_F(BossFightTest, EveryPlacedPickUpShowsItsShadowAndTakesItAwayWhenCollected) {
    StepUntilRunning();
    int placed = 0, points = 0;
    for (auto* point : ko::GameObject::FindObjectsOfType<BossFightBuffSpawnPoint>(true)) {
        ++points;
        ko::GameObject* pick = point->pickUp();
        ASSERT_TRUE(point->shadowObj);
        EXPECT_EQ(point->shadowObj->activeSelf(), pick != nullptr);
        if (!pick) continue;
        ++placed;
        EXPECT_EQ(point->transform().parent(), &pick->transform());
        pick->SetActive(false);
        EXPECT_FALSE(point->shadowObj->activeInHierarchy());
    }
    EXPECT_EQ(points, 22);
    EXPECT_GE(placed, 15);  // nine in ten, of 22
}

TEST_F(BossFightTest, SteeringFollowsTheFingerAndNeverLeavesTheTrack) {
    StepUntilRunning();
    const float x0 = RunnerAt().x;
    ko::Vector2 at{540, 1150};
    Input().InjectFingerDown(kFinger, at);
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(RunnerAt().x, x0);  // a finger that rests moves nothing
    float lastX = x0;
    for (float dx : {4000.0f, 4000.0f, -9000.0f, -9000.0f, 60.0f}) {
        at.x += dx;
        Input().InjectFingerMove(kFinger, at);
        engine.StepFrames(1);
        float x = RunnerAt().x;
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
        EXPECT_EQ(x > lastX, dx > 0) << dx;
        lastX = x;
    }
    Input().InjectFingerUp(kFinger);
    engine.StepFrames(1);
}

TEST_F(BossFightTest, TapsStrikeTheBossOnlyInTheFightAndTenOfThemWin) {
    StepUntilRunning();
    Tap();
    EXPECT_EQ(BossHP(), 100);
    ko::Vector3 p = RunnerAt();
    Stage().playerObj->transform().SetPosition({p.x, p.y, 63.0f});
    StepUntil([] { return Stage().isToFinalPos; }, 5);
    Tap();  // on the walk to the fighting place
    EXPECT_EQ(BossHP(), 100);
    StepUntil([] { return Stage().isFighting; }, 10);
    // The time-out of the simulator decides nothing here.
    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    EXPECT_TRUE(log->results.empty());
    for (int i = 1; i <= 10; ++i) {
        Tap();
        EXPECT_EQ(BossHP(), 100 - 10 * i);
    }
    EXPECT_EQ(log->results, std::vector<bool>{true});
    EXPECT_FALSE(Stage().isFighting);
    Tap();
    EXPECT_EQ(BossHP(), 0);
}

TEST_F(BossFightTest, TheBossStrikesBackAndKnocksOutAPlayerWhoDoesNotTap) {
    StepUntilFighting();
    int hp = Runner().HP;
    ASSERT_GT(hp, 0);
    double fightFrom = ko::Time::timeAsDouble();
    StepUntil([&] { return !log->results.empty(); }, 30);
    EXPECT_EQ(log->results, std::vector<bool>{false});
    EXPECT_LE(Runner().HP, 0);
    EXPECT_EQ(BossHP(), 100);
    // One swing per beat, ten HP each.
    float beats = static_cast<float>((hp + 9) / 10);
    EXPECT_NEAR(ko::Time::timeAsDouble() - fightFrom,
                beats * Stage().bossFightFakePlayerLogic->strikeInterval, 0.1);
    engine.StepSeconds(3);
    EXPECT_EQ(log->results.size(), 1u);  // no strike after the decision
}

TEST_F(BossFightTest, TheBotTakesTheHealthPickUpsAndBeatsTheBoss) {
    BossFightAutoplay& bot = AttachBossFightAutoplay();
    StepUntilRunning();
    const int start = Runner().HP;
    StepUntil([&] { return !log->results.empty(); }, 60);
    EXPECT_EQ(log->results, std::vector<bool>{true});
    EXPECT_GT(Runner().HP, start - 10);  // one strike at most came back, and health was gathered
    EXPECT_GE(bot.taps(), 10);
    EXPECT_EQ(FakePlayerManager::Instance->MyRank(), 1);  // the boss's beater tops the ranking
}

}  // namespace
}  // namespace boss_fight_test
