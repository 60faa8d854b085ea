// The marble toss's rules in its scene: shots, reloads, the last marble's wait, the cup that
// catches what stops over it, and the bot from the start to the result.
#include "modes/marble_kit/marbles_autoplay.h"
#include "modes/marbles/marble_game_stage_manager.h"
#include "platform/physics/rigidbody.h"
#include "tests/marbles/marbles_fixture.h"

namespace marbles_test {

namespace {

// Starts each test at the moment the first marble can be shot, and counts shots by the UI event on
// the bus, so a refused swipe leaves the count unchanged.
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
    // Valid only once SetUp has waited for the instance to exist.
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
    // marbleCount falls with the shot, marbleCountInSlot with the reload: of six marbles one is
    // thrown and one is loaded, which leaves four.
    EXPECT_EQ(Stage().marbleCountInSlot, 4);
    // The shot went along +x from the spawn, the way the swipe pointed.
    ko::Vector3 at = Stage().shotMarbles().front()->transform().position();
    EXPECT_GT(at.x, -4.3f);
    EXPECT_NEAR(at.z, 0, 0.05f);
}

TEST_F(MarbleGameTest, NoReloadAfterTheSixthAndTheLossOnceAllLiesStill) {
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
    // Soft shots stop short of the hole within a couple of seconds: no need to wait out 5 s.
    EXPECT_TRUE(Stage().FieldAtRest());
    EXPECT_LT(probe->resultTimes[0] - sixth, 4.0);
    StepUntil([] { return GameUIController::Instance->endGame; }, 2);
}

TEST_F(MarbleGameTest, TheLastMarbleStillRollingKeepsTheLossWaitingUpToFiveSeconds) {
    for (int i = 0; i < MarbleGameStageManager::MaxMarbleCount - 1; ++i) {
        StepUntil([&] { return Stage().ReadyToShoot(); }, 2);
        SoftSwipe();
    }
    StepUntil([&] { return Stage().ReadyToShoot(); }, 2);
    SoftSwipe();
    double sixth = ko::Time::timeAsDouble();
    // The last marble is kept crawling along the far border, never at rest.
    ko::GameObject& last = *Stage().shotMarbles().back();
    auto* body = last.GetComponent<ko::Rigidbody>();
    while (probe->results.empty() && ko::Time::timeAsDouble() < sixth + 6) {
        body->SetVelocity({0, 0, 0.4f * (static_cast<int>(ko::Time::timeAsDouble()) % 2 ? 1.0f : -1.0f)});
        engine.StepFrames(1);
    }
    ASSERT_EQ(probe->results, std::vector<bool>{false});
    EXPECT_NEAR(probe->resultTimes[0] - sixth, 5.0, 0.1);
}

// A marble that comes to a stop on the cup's dipping lip, or with its middle over the mouth,
// drops in and counts; one on the flat sand beyond the lip stays where it is.
TEST_F(MarbleGameTest, TheCupCatchesWhatLooksInsideIt) {
    ko::Vector3 hole = Stage().centerHole->transform().position();
    hole.y = 0;  // the sand's level (the trigger sits down in the cup)
    struct Case {
        float fromCentre;
        bool caught;
    };
    for (Case c : {Case{0.64f, false}, Case{0.42f, true}, Case{0.25f, true}}) {
        SCOPED_TRACE(c.fromCentre);
        StepUntil([&] { return Stage().ReadyToShoot() || !probe->results.empty(); }, 2);
        if (!probe->results.empty()) break;
        float before = Stage().centerHole->marbleKeepInHoleTime;
        Stage().ShootMarble(0.1f, 0);
        engine.StepFrames(1);  // the shot's push is spent; then the marble is set down
        ko::GameObject& marble = *Stage().shotMarbles().back();
        marble.transform().SetPosition(hole + ko::Vector3{0, 0.13f, c.fromCentre});
        auto* body = marble.GetComponent<ko::Rigidbody>();
        body->SetVelocity(ko::Vector3::zero());
        body->SetAngularVelocity(ko::Vector3::zero());
        StepSeconds(1.0f);
        ko::Vector3 at = marble.transform().position();
        if (c.caught) {
            EXPECT_LT(at.y, -0.05f) << "down in the cup";
            EXPECT_GT(Stage().centerHole->marbleKeepInHoleTime, before + 0.3f);
        } else {
            EXPECT_NEAR(at.z - hole.z, c.fromCentre, 0.02f) << "at rest where it stopped";
            EXPECT_EQ(Stage().centerHole->marbleKeepInHoleTime, before);
        }
    }
    StepUntil([&] { return !probe->results.empty(); }, 3);
    EXPECT_EQ(probe->results.front(), true);
}

TEST_F(MarbleGameTest, TheKeysTurnTheAimAndSpaceShoots) {
    auto& input = engine.GetSystem<ko::InputSystem>();
    input.InjectKey(ko::Key::Right, true);
    StepSeconds(0.4f);
    input.InjectKey(ko::Key::Right, false);
    engine.StepFrames(1);
    EXPECT_EQ(shots, 0);
    input.InjectKey(ko::Key::Space, true);
    // A frame between press and release lets the input system see the key down before it goes up.
    engine.StepFrames(1);
    input.InjectKey(ko::Key::Space, false);
    engine.StepFrames(1);
    ASSERT_EQ(shots, 1);
    StepSeconds(1);
    // The camera looks along +x, so a turn to the right means negative z; an unturned shot would
    // stay near zero.
    EXPECT_LT(Stage().shotMarbles().front()->transform().position().z, -0.1f)
        << "turned to the screen's right";
}

TEST_F(MarbleGameTest, TheBotWinsThroughTheFingers) {
    // The callback only names the hole as the target; the bot makes the swipe itself. Its swipe
    // count must equal the shots heard on the bus, so none may fall into a reload.
    auto& bot = MarblesAutoplay::Attach([](const MarbleStageBase&) {
        return std::optional<MarblesAutoplay::Aim>(
            MarblesAutoplay::Aim{MarbleGameStageManager::instance->centerHole->transform().position(), 0.1f});
    });
    StepUntil([] { return GameUIController::Instance->endGame; }, 60);
    // Only the first result is compared, because the hole announces the win again on every further
    // step.
    EXPECT_EQ(probe->results.front(), true);
    EXPECT_EQ(bot.swipes(), shots);
    // The time is a float sum of 0.02 s steps, so the bound allows about half a step below 2 s.
    EXPECT_GE(Stage().centerHole->marbleKeepInHoleTime, 2.0f - 0.011f);
}

}  // namespace

}  // namespace marbles_test
