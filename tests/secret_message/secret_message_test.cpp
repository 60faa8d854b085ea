// The secret message played through its scene: talking only while the guard walks, being
// seen for a single physics step, lifting the finger in time, finishing the message in the
// grace before the shot, the time-out, and the built-in bot.
#include <set>
#include <string>

#include "modes/secret_message/secret_message_autoplay.h"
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
    EXPECT_FLOAT_EQ(GameUIController::Instance->seccretImage->fillAmount(), kept);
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
