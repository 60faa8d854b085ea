// The secret message played through its scene: talking only while the guard walks, being
// seen for a single physics step, lifting the finger in time, finishing the message in the
// grace before the shot, the time-out, and the built-in bot.
#include <set>
#include <string>

#include "modes/secret_message/secret_message_autoplay.h"
#include "modes/secret_message/secret_message_panel.h"
#include "secret_message_fixture.h"

namespace secret_message_test {
namespace {

TEST_F(SecretMessageTest, TalkingWhileTheGuardWalksIsSafeAndTheProgressStaysWhenTheFingerLifts) {
    LoadAndStart();
    bool holding = false;
    int framesTalking = 0;
    std::set<std::string> dots;  // what the bubble's dots showed
    for (int frame = 0; frame < 60 * 8; ++frame) {
        bool walking = Guard().isWalk && !Guard().isLooking();
        if (walking != holding) {
            walking ? Hold() : Lift();
            holding = walking;
        }
        engine.StepFrames(1);
        if (Stage().isChat) {
            ++framesTalking;
            EXPECT_TRUE(Stage().talkUINode->activeSelf());
            EXPECT_TRUE(Stage().playerAnimator->GetBool("Talk"));
            dots.insert(Stage().chatPoint->text);
        }
    }
    Lift();
    engine.StepFrames(2);
    EXPECT_FALSE(Player().isFail);
    EXPECT_TRUE(decisions->results.empty());
    EXPECT_GT(framesTalking, 60);
    EXPECT_EQ(dots, (std::set<std::string>{"", ".", ". ", ". .", ". . ", ". . ."}));
    EXPECT_NEAR(Stage().chatProgress, framesTalking / 60.0f * 0.1f, 0.01f);
    EXPECT_FALSE(Stage().talkUINode->activeSelf());
    EXPECT_FALSE(Stage().playerAnimator->GetBool("Talk"));
    float kept = Stage().chatProgress;
    engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(Stage().chatProgress, kept);
    // The HUD's meter shows it.
    SecretMessagePanel* panel = GameUIController::Instance->ModePanelAs<SecretMessagePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->seccretImage->fillAmount(), kept);
}

// The guard's beat on a fixed seed: a look comes 1 to 4 s into a walk and lasts 0.2 s of
// turning, its sight growing out in 0.2 s and held until 0.5 s after the turn, then 0.2 s
// drawing it back in before the walk goes on.
TEST_F(SecretMessageTest, EachLookLastsATurnHalfASecondOfSightAndAWithdrawal) {
    LoadAndStart();
    struct Look {
        double start = -1, fullSight = -1, withdrawing = -1, end = -1;
    };
    std::vector<Look> looks;
    double walkSince = ko::Time::timeAsDouble();
    for (int frame = 0; frame < 60 * 20; ++frame) {
        bool walked = Guard().isWalk;
        float sightBefore = Guard().eyesNode->transform().localScale().z;
        engine.StepFrames(1);
        double now = ko::Time::timeAsDouble();
        float sight = Guard().eyesNode->transform().localScale().z;
        if (walked && !Guard().isWalk) {
            EXPECT_GE(now - walkSince, 1 - 0.02) << "look " << looks.size();
            EXPECT_LE(now - walkSince, 4 + 0.02) << "look " << looks.size();
            looks.push_back({.start = now});
        }
        if (looks.empty()) continue;
        Look& look = looks.back();
        if (look.fullSight < 0 && sight >= 99.99f) look.fullSight = now;
        if (look.fullSight >= 0 && look.withdrawing < 0 && sight < sightBefore) look.withdrawing = now;
        if (!walked && Guard().isWalk) {
            look.end = walkSince = now;
        }
    }
    ASSERT_GE(looks.size(), 3u);
    for (const Look& look : looks) {
        if (look.end < 0) break;  // the last one may be under way
        constexpr double kFrame = 1.5 / 60;
        EXPECT_NEAR(look.fullSight - look.start, 0.4, kFrame);
        EXPECT_NEAR(look.withdrawing - look.start, 0.7, kFrame)
            << "the sight held out for 0.5 s after the turn";
        EXPECT_NEAR(look.end - look.start, 0.9, kFrame);
    }
}

TEST_F(SecretMessageTest, OnePhysicsStepInTheGuardsSightWhileTalkingGetsThePlayerShot) {
    LoadAndStart();
    Hold();
    engine.StepFrames(1);
    ASSERT_TRUE(Stage().isChat);
    StandGuardLooking(-0.75f, 0);  // at the talkers' side, its sight still drawn in
    engine.StepFrames(1);
    EXPECT_FALSE(Player().isFail);
    Guard().eyesNode->transform().SetLocalScale({100, 100, 100});
    engine.Step(0.02f);
    EXPECT_TRUE(Player().isFail);
    EXPECT_TRUE(Guard().animator->GetBool("Fire"));
    EXPECT_TRUE(decisions->results.empty()) << "the shot comes half a second later";

    engine.StepSeconds(0.55f);
    ASSERT_EQ(decisions->results, std::vector<bool>{false});
    EXPECT_FALSE(Stage().isChat);
    EXPECT_FALSE(Stage().talkUINode->activeSelf());
    EXPECT_TRUE(Stage().playerAnimator->GetBool("Dead"));
    EXPECT_TRUE(Stage().otherPlayerAnimator->GetBool("Dead"));
    EXPECT_FALSE(Guard().animator->GetBool("Fire"));
    EXPECT_GE(ko::AudioSystem::PlayCount(ko::sounds::kShot), 1);
}

TEST_F(SecretMessageTest, AGuardLookingElsewhereOrAFingerLiftedInTimeSeesNothing) {
    LoadAndStart();
    Hold();
    engine.StepFrames(1);
    StandGuardLooking(3.5f, 0);  // far down its beat: the cone misses the talkers
    engine.StepFrames(1);
    Guard().eyesNode->transform().SetLocalScale({100, 100, 100});
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(Player().isFail);

    // In front of them now, but the finger is up before the sight reaches out.
    Lift();
    engine.StepFrames(1);
    Guard().eyesNode->transform().SetLocalScale({100, 100, 0});
    Guard().transform().SetPosition({-0.75f, 0, 0});
    engine.StepFrames(1);
    Guard().eyesNode->transform().SetLocalScale({100, 100, 100});
    engine.StepSeconds(1);
    EXPECT_FALSE(Player().isFail);
    EXPECT_TRUE(decisions->results.empty());
}

TEST_F(SecretMessageTest, SeenWithTheMessageAlmostDoneAPlayerWhoKeepsTalkingStillDeliversIt) {
    LoadAndStart();
    Stage().chatProgress = 0.97f;
    Hold();
    engine.StepFrames(1);
    StandGuardLooking(-0.75f, 0);
    engine.StepFrames(1);
    Guard().eyesNode->transform().SetLocalScale({100, 100, 100});
    engine.Step(0.02f);
    ASSERT_TRUE(Player().isFail);
    engine.StepSeconds(0.6f);
    // The message lands first; the shot that follows finds the match decided and says nothing.
    ASSERT_EQ(decisions->results, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(Stage().chatProgress, 1.0f);
    engine.StepSeconds(3);  // the result screen comes up after a beat
    EXPECT_TRUE(GameUIController::Instance->winPanel->activeSelf());
    EXPECT_FALSE(GameUIController::Instance->failedPanel->activeSelf());
}

class SecretMessageShortMatchTest : public SecretMessageTest {
protected:
    SecretMessageShortMatchTest() : SecretMessageTest(4) {}
};

TEST_F(SecretMessageShortMatchTest, TheTimeOutLosesEvenAtNinetyNinePercentAndTheGuardStandsStill) {
    LoadAndStart();
    Stage().chatProgress = 0.99f;
    ASSERT_TRUE(test_support::StepUntil(
        engine, [&] { return !decisions->results.empty(); }, 10));
    EXPECT_EQ(decisions->results, std::vector<bool>{false});
    EXPECT_FALSE(Stage().gameStart);
    ko::Vector3 at = Guard().transform().position();
    engine.StepSeconds(2);
    EXPECT_EQ(Guard().transform().position(), at);
    EXPECT_FALSE(Guard().isWalk);
    EXPECT_TRUE(GameUIController::Instance->endGame);
}

TEST_F(SecretMessageTest, TheBotDeliversTheMessageWithoutBeingSeen) {
    LoadAndStart();
    SecretMessageAutoplay::Attach();
    ASSERT_TRUE(test_support::StepUntil(
        engine, [&] { return !decisions->results.empty(); }, 60));
    EXPECT_EQ(decisions->results.front(), true);
    EXPECT_FALSE(Player().isFail);
}

}  // namespace
}  // namespace secret_message_test
