// Guess the order played through its scene: the sequences, what taps do in each phase, the
// answering clock, a light shown twice in a row, a wrong first tap, an empty clock, the
// match's time-out and the built-in bot.
#include <algorithm>
#include <set>

#include "guess_order_fixture.h"
#include "match/match_outcome.h"
#include "modes/guess_order/guess_order_autoplay.h"
#include "modes/guess_order/guess_order_button_fx.h"
#include "modes/guess_order/guess_order_panel.h"
#include "modes/guess_order/guess_order_time_update.h"

namespace guess_order_test {
namespace {

TEST(GuessOrderClockTest, TheAnsweringClockShowsWholeSecondsLeft) {
    struct Case {
        float left;
        const char* shown;
    } cases[] = {{30, "00:30"}, {29.9f, "00:29"}, {10.01f, "00:10"}, {0.99f, "00:00"},
                 {0, "00:00"},  {-0.5f, "00:00"}, {61.5f, "01:01"}};
    for (const Case& c : cases) EXPECT_EQ(GuessOrderTimeUpdate::TimeText(c.left), c.shown) << c.left;
}

TEST_F(GuessOrderTest, RoundOneShowsEveryLampOnceAndRoundTwoEveryLampAtLeastOnce) {
    LoadAndStart();
    // Sorts a copy, so the stage keeps its own order. A round such as {2, 0, 1} sorts to {0, 1,
    // 2}; a repeated lamp would leave another one out and fail the comparison.
    std::array<int, 3> first = Stage().roundResult1;
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::array<int, 3>{0, 1, 2}));
    // Round two may repeat lamps, so a set drops the repeats and leaves only the question of
    // whether each of the three was shown.
    std::set<int> second(Stage().roundResult2.begin(), Stage().roundResult2.end());
    EXPECT_EQ(second, (std::set<int>{0, 1, 2}));
    // The camera went to the buttons and the start button waits.
    EXPECT_TRUE(Stage().startObj1->activeInHierarchy());
    EXPECT_TRUE(Stage().startObj2->activeInHierarchy());
    EXPECT_FALSE(Stage().isChoosing);
}

TEST_F(GuessOrderTest, TapsOutsideTheAnsweringPhaseDoNothing) {
    LoadAndStart();
    engine.StepSeconds(0.6f);
    TapButton(0);  // before the round
    // Calls the tap handler directly as well, so the refusal has to come from the stage's own
    // phase check and not from whether a tap can reach the button.
    Stage().OnTagTapped("GuessOrderButton2");
    EXPECT_EQ(Stage().curCount, 0);

    TapStart();
    EXPECT_TRUE(Stage().inRound());
    EXPECT_FALSE(Stage().startObj1->activeInHierarchy());
    EXPECT_EQ(bus->rounds, 1);
    engine.StepSeconds(1.5f);  // the lamps are flashing
    // Button tags count from 1 while lamps and buttons are indexed from 0, hence k + 1. All three
    // are tried, so one of them is the right first answer and still must not count.
    for (int k = 0; k < 3; ++k) Stage().OnTagTapped("GuessOrderButton" + std::to_string(k + 1));
    EXPECT_EQ(Stage().curCount, 0);

    StepUntil([&] { return Stage().isChoosing; });
    // A start tap during the answers must neither begin another round nor leave the answering
    // phase, so the count of rounds stays at the 1 seen above.
    Stage().OnTagTapped("GuessOrderStart");  // while answering
    EXPECT_EQ(bus->rounds, 1);
    EXPECT_TRUE(Stage().isChoosing);
    EXPECT_TRUE(bus->rights.empty());
    EXPECT_EQ(bus->wrongs, 0);
    EXPECT_TRUE(bus->results.empty());
}

TEST_F(GuessOrderTest, TheClockRunsOnlyWhileAnsweringAndCarriesOverToRoundTwo) {
    LoadAndStart();
    auto* clock = ko::GameObject::FindObjectOfType<GuessOrderTimeUpdate>();
    ASSERT_TRUE(clock && clock->pauseMark);
    StepUntil([&] { return Stage().startObj1->activeInHierarchy(); });
    TapStart();
    engine.StepSeconds(1.0f);  // the lamps are flashing: the clock stands still and says so
    EXPECT_TRUE(clock->pauseMark->activeInHierarchy());
    StepUntil([&] { return Stage().isChoosing; });
    EXPECT_FLOAT_EQ(Stage().leftTime, 30.0f) << "nothing is spent while the lamps show";
    engine.StepFrames(1);
    EXPECT_FALSE(clock->pauseMark->activeInHierarchy()) << "the clock runs while answering";
    // Taken one frame after answering began, so the measured time can fall about a frame short of
    // what the clock has spent. The tolerance of one and a half frames below covers that.
    double answering = ko::Time::timeAsDouble();
    engine.StepSeconds(2);
    AnswerRight();
    ASSERT_EQ(Stage().round, 2);
    float left = Stage().leftTime;
    // The last tap ends the round before the pause after it.
    double spent = ko::Time::timeAsDouble() - answering - 0.2;
    EXPECT_NEAR(left, 30 - spent, 1.5 / 60);
    EXPECT_EQ(bus->rights.size(), 3u);

    StepUntil([&] { return Stage().startObj1->activeInHierarchy(); });
    // An exact match with the value saved after round one: the pause between the rounds costs the
    // player nothing, and the clock is not refilled to 30.
    EXPECT_FLOAT_EQ(Stage().leftTime, left);
    TapStart();
    StepUntil([&] { return Stage().isChoosing; });
    EXPECT_FLOAT_EQ(Stage().leftTime, left) << "nor in round two's sequence";
    AnswerRight();
    EXPECT_LT(Stage().leftTime, left);
    EXPECT_FALSE(Stage().isGaming);
    EXPECT_TRUE(bus->results.empty()) << "the doors open half a second later";
    // 0.6 s steps just past the half second before the doors open, when the win is announced.
    engine.StepSeconds(0.6f);
    EXPECT_EQ(bus->results, std::vector<bool>{true});
    EXPECT_EQ(Stage().doorAnimator1->currentStateName(), GuessOrderStageManager::kDoorState);
    EXPECT_EQ(Stage().doorAnimator2->currentStateName(), GuessOrderStageManager::kDoorState);
}

TEST_F(GuessOrderTest, TheSameLampTwiceInARowShowsTwoFlashesWithADarkGap) {
    LoadAndStart();
    PlayUpToAnswering();
    AnswerRight();
    // Replaced before the start tap, so the round plays this order: lamp 1 twice in a row at the
    // head, and every lamp still present.
    Stage().roundResult2 = {1, 1, 0, 2, 0};
    StepUntil([&] { return Stage().startObj1->activeInHierarchy(); });
    GuessOrderLamp* lamp = Stage().Lamp(1);
    ASSERT_NE(lamp, nullptr);
    // Round one has already flashed this lamp, so flashes are counted relative to this number and
    // not from zero.
    int before = lamp->flashes();
    TapStart();
    StepUntil([&] { return lamp->flashes() == before + 1; });
    // Lit, then dark long enough to see (several frames), then lit again: two flashes, at
    // the round's pace of one every 0.7 s.
    double firstOn = ko::Time::timeAsDouble();
    // lightObj2 is the light of lamp 1, since the light objects are numbered from 1. Its active
    // state gives the moments at which the flash ends and the next begins.
    StepUntil([&] { return !Stage().lightObj2->activeSelf(); });
    double darkAt = ko::Time::timeAsDouble();
    StepUntil([&] { return Stage().lightObj2->activeSelf(); });
    double secondOn = ko::Time::timeAsDouble();
    EXPECT_GE(secondOn - darkAt, 0.15) << "the gap between the two flashes";
    EXPECT_NEAR(secondOn - firstOn, 0.7, 0.05);
    EXPECT_EQ(lamp->flashes(), before + 2);
    StepUntil([&] { return !Stage().lightObj2->activeSelf(); });
    EXPECT_GE(ko::Time::timeAsDouble() - secondOn, 0.4) << "the second flash is as long as the first";
}

TEST_F(GuessOrderTest, AWrongFirstTapLosesAtOnce) {
    LoadAndStart();
    PlayUpToAnswering();
    // Adding one and wrapping at three gives a different button from the right one whatever the
    // order: a first lamp of 2 gives button 0.
    int wrong = (Stage().roundResult1[0] + 1) % 3;
    TapButton(wrong);
    EXPECT_FALSE(Stage().isGaming);
    EXPECT_EQ(bus->wrongs, 1);
    EXPECT_TRUE(Stage().buttonFx[size_t(wrong)]->isWrong());
    engine.StepSeconds(0.15f);
    // An assertion, since the checks below are about a match that has already been lost.
    ASSERT_EQ(bus->results, std::vector<bool>{false});
    EXPECT_GT(Stage().leftTime, 29) << "decided without waiting for the clock";
    EXPECT_EQ(GameUIController::Instance->ModePanelAs<GuessOrderPanel>()->colorImages[0]->sprite->name,
              "UITexture/Guess_Error");
    // Nothing counts any more: no button fills another answer slot or decides again.
    auto slots = [] {
        std::vector<std::string> names;
        for (auto& slot : GameUIController::Instance->ModePanelAs<GuessOrderPanel>()->colorImages)
            names.push_back(slot->sprite->name);
        return names;
    };
    const std::vector<std::string> shown = slots();
    // The three buttons include the one that was right for the first place, so even a correct tap
    // after the loss must add nothing to the rights.
    for (int button = 0; button < 3; ++button) {
        TapButton(button);
        engine.StepSeconds(0.2f);
    }
    EXPECT_TRUE(bus->rights.empty());
    EXPECT_EQ(bus->wrongs, 1);
    EXPECT_EQ(slots(), shown);
    EXPECT_EQ(bus->results, std::vector<bool>{false});
}

TEST_F(GuessOrderTest, AnEmptyAnsweringClockLoses) {
    LoadAndStart();
    PlayUpToAnswering();
    // With 0.3 s left, the first step of 0.25 s leaves about 0.05 s and no result. The next 0.1 s
    // passes zero, and the time left is held at exactly 0 instead of going negative.
    Stage().leftTime = 0.3f;
    engine.StepSeconds(0.25f);
    EXPECT_TRUE(bus->results.empty());
    engine.StepSeconds(0.1f);
    EXPECT_EQ(bus->results, std::vector<bool>{false});
    EXPECT_EQ(Stage().leftTime, 0);
}

// Hands the fixture a match time of 6, so the time-out arrives within the limit of 10 that these
// tests give to StepUntil.
class GuessOrderShortMatchTest : public GuessOrderTest {
protected:
    GuessOrderShortMatchTest() : GuessOrderTest(6) {}
};

TEST_F(GuessOrderShortMatchTest, APlayerWhoNeverStartsLosesAtTheTimeOut) {
    LoadAndStart();
    StepUntil([&] { return !bus->results.empty(); }, 10);
    EXPECT_EQ(bus->results, std::vector<bool>{false});
    EXPECT_EQ(FakePlayerManager::Instance->gameState, FakeGameState::TimeOver);
    // The start button is taken away with the loss, so no round can be started after it.
    EXPECT_FALSE(Stage().startObj1->activeInHierarchy());
}

TEST_F(GuessOrderShortMatchTest, APlayerInARoundAtTheTimeOutPlaysItOutAndCanStillWin) {
    LoadAndStart();
    PlayUpToAnswering();
    AnswerRight();
    StepUntil([&] { return Stage().startObj1->activeInHierarchy(); });
    // Round two has to be under way before the time runs out. A player still waiting at the start
    // button at that moment loses, as the test above shows.
    TapStart();
    StepUntil([&] { return FakePlayerManager::Instance->gameState == FakeGameState::TimeOver; }, 10);
    // The time-out alone decides nothing while a round is in play; the result comes from the
    // answers given below.
    EXPECT_TRUE(bus->results.empty());
    StepUntil([&] { return Stage().isChoosing; });
    AnswerRight();
    engine.StepSeconds(0.6f);
    EXPECT_EQ(bus->results, std::vector<bool>{true});
}

// The time runs out in round one; the player finishes it and never taps start again: the
// match ends there (it used to wait on the start button for ever).
TEST_F(GuessOrderShortMatchTest, ARoundOneFinishedAfterTheTimeOutEndsTheMatchWithoutAnotherTap) {
    LoadAndStart();
    PlayUpToAnswering();
    StepUntil([&] { return FakePlayerManager::Instance->gameState == FakeGameState::TimeOver; }, 10);
    EXPECT_TRUE(bus->results.empty()) << "the round in play is played out";
    AnswerRight();
    // No start tap is made here, so the result can only come from the stage ending the match by
    // itself once round one is over.
    StepUntil([&] { return !bus->results.empty(); }, 5);
    EXPECT_EQ(bus->results, std::vector<bool>{false});
    ASSERT_TRUE(MatchDecided());
    // The loss is put down to the time although every answer was right, because round two was
    // never played.
    EXPECT_EQ(CurrentOutcome()->cause, OutcomeCause::TimeUp);
    EXPECT_FALSE(Stage().startObj1->activeInHierarchy());
    // Leaves time for a second result to turn up; the size check then shows that the match was
    // decided only once.
    engine.StepSeconds(3);
    EXPECT_EQ(bus->results.size(), 1u);
}

TEST_F(GuessOrderTest, TheBotRepeatsWhatItSawAndWins) {
    LoadAndStart();
    auto& bot = AttachGuessOrderAutoplay();
    StepUntil([&] { return !bus->results.empty(); }, 60);
    EXPECT_EQ(bus->results, std::vector<bool>{true});
    // Three answers in round one and five in round two make eight, so the taps on the start button
    // are not part of this count.
    EXPECT_EQ(bot.taps(), 8);
    EXPECT_EQ(bus->wrongs, 0);
}

}  // namespace
}  // namespace guess_order_test
