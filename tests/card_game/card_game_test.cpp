// The card duel in its scene: the two-stage judge, the throws, the landing's answer, the
// third miss, the idle forfeit and the bot.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "modes/card_game/card_game_autoplay.h"
#include "modes/card_game/card_game_events.h"
#include "modes/card_game/card_game_panel.h"
#include "modes/card_game/card_game_stage_manager.h"
#include "modes/card_game/card_verdict.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "ui/game_ui_controller.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Loads the real card scene and records what it broadcasts: each landing, each spin stage and the
// final result with its time. The tests stand in for the HUD by sending the two scores of a throw,
// or let the idle limit or the bot finish the match. They step the engine until a state is reached
// instead of counting frames, and reseed the stage's generator where a throw must hit or miss.
class CardGameTest : public ::testing::Test {
protected:
    CardGameTest() {
        engine.rethrowExceptions = true;
        engine.GetSystem<ko::InputSystem>().SetScreenSize(1080, 1920);
        engine.GetSystem<ko::UiSystem>();
        test_support::FreshGameState();
        // A fixed global seed makes the draws from ko::Random repeat from run to run.
        ko::Random::SetGlobalSeed(4242);
        ko::sounds::RegisterAll();
        // The listeners are in place before the scene loads, so the count of spin stages includes
        // the first one.
        EventCenter::AddListener(EGameEvent::StageComplete, this, &CardGameTest::OnComplete);
        EventCenter::AddListener(eGameEvent_Mode6BagShock, this, &CardGameTest::OnShock);
        EventCenter::AddListener(eGameEvent_Mode6ShowJudgeRotationStage, this, &CardGameTest::OnRotation);
        const ModeRow* row = ModeTable::Find(GameMode::CardGame);
        row->parts.registerContent();
        EXPECT_TRUE(ko::SceneManager::LoadScene(row->sceneName));
    }
    ~CardGameTest() override {
        // Each listener goes with the same event and handler it was added with. EventCenter is
        // reached statically and would otherwise keep pointing at a fixture that is gone.
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CardGameTest::OnComplete);
        EventCenter::RemoveListener(eGameEvent_Mode6BagShock, this, &CardGameTest::OnShock);
        EventCenter::RemoveListener(eGameEvent_Mode6ShowJudgeRotationStage, this, &CardGameTest::OnRotation);
        ko::Prefs::Close();
    }

    CardGameStageManager& Stage() { return *CardGameStageManager::instance; }
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        // A timeout is a fatal failure, but ASSERT_TRUE returns only from this helper, so the
        // calling test carries on with its next line.
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }
    void StepSeconds(float seconds) {
        // Runs on the game's clock and stops at the first frame that reaches the end, so it can
        // overshoot by a part of a frame.
        double end = ko::Time::timeAsDouble() + seconds;
        while (ko::Time::timeAsDouble() < end) engine.StepFrames(1);
    }
    // One throw with the two scores the HUD would send.
    void Throw(int spin, int strength) {
        // Each score is sent only once the stage waits for it, spin first and strength second.
        // After a miss, the first wait also covers the reset before the next throw.
        StepUntil([&] { return Stage().inRotationStage(); });
        EventCenter::Broadcast(eGameEvent_Mode6RotateComplete, spin);
        StepUntil([&] { return Stage().inStrengthStage(); });
        // Noted just before the broadcast, since the tests measure the delay of the result from
        // this moment.
        strengthPressedAt = ko::Time::timeAsDouble();
        EventCenter::Broadcast(eGameEvent_Mode6StrengthComplete, strength);
    }
    // Seeds the stage's draw so that the next `count` draws all miss at `chance`.
    void SeedForMisses(int chance, int count) {
        // Tries seeds from 1 upwards until one gives only misses. With a chance of 400 a draw
        // misses 96 times in 100, so three in a row come up in about 88 of 100 seeds and the
        // search is short.
        for (uint64_t seed = 1;; ++seed) {
            ko::SeededRandom probe(seed);
            bool allMiss = true;
            for (int i = 0; i < count; ++i) allMiss = allMiss && probe.Next(0, 10000) >= chance;
            if (!allMiss) continue;
            // The stage gets a new generator, as the probe has already used up its draws. The plan
            // holds only while the stage draws once per throw and for nothing else.
            Stage().rand = ko::SeededRandom(seed);
            return;
        }
    }
    // The word over the duel, empty while none shows.
    std::string Verdict() {
        // The object, its node or its visibility may be missing at any moment of the duel; all of
        // these count as no word.
        auto* verdict = ko::GameObject::FindObjectOfType<CardVerdict>();
        if (!verdict || !verdict->node || !verdict->node->activeInHierarchy()) return {};
        return verdict->text->text;
    }
    std::string FakeCardState() {
        auto* logic = Stage().fakePlayerBagTrans->GetComponent<CardGameBagLogic>();
        return logic->animator->currentStateName();
    }

    void OnComplete(bool win) {
        results.push_back(win);
        resultTimes.push_back(ko::Time::timeAsDouble());
    }
    void OnShock(bool win) { shocks.push_back(win); }
    void OnRotation() { ++rotationStages; }

    ko::Engine engine;
    std::vector<bool> results, shocks;
    std::vector<double> resultTimes;
    int rotationStages = 0;
    double strengthPressedAt = 0;
};

// A throw succeeds when the draw from 0 to 9999 is below the chance: a draw equal to the
// chance misses, one below it hits. A chance of 0 (a forfeit) misses even a draw of 0.
TEST_F(CardGameTest, AThrowHitsOnlyBelowItsChanceAndAForfeitNeverWins) {
    // The stage does not exist until the scene has run, and Stage() dereferences the instance.
    StepUntil([&] { return CardGameStageManager::instance != nullptr; });
    auto firstDraw = [](uint64_t seed) { return ko::SeededRandom(seed).Next(0, 10000); };
    // Looks for a seed whose first draw is 0, the only draw that tells "below the chance" from "at
    // most the chance" when the chance is 0.
    uint64_t zeroSeed = 1;
    while (firstDraw(zeroSeed) != 0) ++zeroSeed;
    for (uint64_t seed : {uint64_t{5}, uint64_t{77}, zeroSeed}) {
        const int d = firstDraw(seed);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", first draw " << d);
        Stage().rand = ko::SeededRandom(seed);
        EXPECT_FALSE(Stage().Judge(d));
        // Judge used up a draw, so the generator is set back to give the same d again. With d = 0
        // the pair checks that a chance of 0 misses and a chance of 1 hits.
        Stage().rand = ko::SeededRandom(seed);
        EXPECT_TRUE(Stage().Judge(d + 1));
    }
    Stage().rand = ko::SeededRandom(zeroSeed);
    EXPECT_FALSE(Stage().Judge(0));
}

// The chance is the product of the two scores: 70 and 70 miss a draw of 4900, then hit 4899.
TEST_F(CardGameTest, TheChanceIsTheProductOfTheTwoScores) {
    StepUntil([&] { return CardGameStageManager::instance && Stage().inRotationStage(); });
    // The miss has to come first, because a hit ends the match and no second throw would follow.
    for (int draw : {4900, 4899}) {
        SCOPED_TRACE(draw);
        uint64_t seed = 1;
        while (ko::SeededRandom(seed).Next(0, 10000) != draw) ++seed;
        Stage().rand = ko::SeededRandom(seed);
        shocks.clear();
        Throw(70, 70);
        StepUntil([&] { return !shocks.empty(); }, 3);
        EXPECT_EQ(shocks, std::vector<bool>{draw < 4900});
    }
}

TEST_F(CardGameTest, TwoCentreHitsFlipTheCardAndTheLandingSaysSo) {
    // 100 times 100 gives a chance of 10000, above the highest draw of 9999, so this throw hits
    // whatever the seed.
    Throw(100, 100);
    StepUntil([&] { return !shocks.empty(); }, 3);
    EXPECT_EQ(shocks, std::vector<bool>{true});
    EXPECT_NEAR(Stage().playerBagTrans->transform().position().y, CardGameBagLogic::kLandedY, 1e-4f);
    // The landing event comes first; the animator's state and the word are read a frame later.
    engine.StepFrames(1);
    EXPECT_EQ(FakeCardState(), "Shock_Succeed");
    EXPECT_EQ(Verdict(), LanguageSetting::GetString(CardVerdict::KeyFor(true)));
    StepUntil([&] { return !results.empty(); }, 3);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The allowance of 0.05 s is three frames at 60 per second.
    EXPECT_NEAR(resultTimes[0] - strengthPressedAt, CardGameStageManager::kAfterThrow, 0.05);
    EXPECT_TRUE(Stage().playerLogic->gameObject().activeSelf());  // out again to cheer
}

TEST_F(CardGameTest, TheThirdMissLosesWithoutAnotherSpinAndEveryThrowStartsFromTheReset) {
    StepUntil([&] { return CardGameStageManager::instance && Stage().inRotationStage(); });
    // 400 is the chance of the throws below, 20 times 20. The seed is set once for all three, so
    // the draws must follow one another undisturbed.
    SeedForMisses(400, 3);
    for (int i = 0; i < 3; ++i) {
        Throw(20, 20);
        StepUntil([&] { return static_cast<int>(shocks.size()) == i + 1; }, 3);
        EXPECT_FALSE(shocks.back());
        engine.StepFrames(1);
        EXPECT_EQ(FakeCardState(), "Shock_Fail");
        EXPECT_EQ(Verdict(), LanguageSetting::GetString(CardVerdict::KeyFor(false)));
        // Only the first two misses lead to another spin; the third goes on to the result.
        if (i < 2) {
            StepUntil([&] { return Stage().inRotationStage(); }, 3);
            EXPECT_EQ(Verdict(), "") << "gone before the next throw";
            // The player's card is checked for its height only, the other card for its whole
            // position.
            EXPECT_NEAR(Stage().playerBagTrans->transform().position().y,
                        Stage().playerBagRespawnPoint->position().y, 1e-4f);
            EXPECT_EQ(Stage().fakePlayerBagTrans->transform().position(),
                      Stage().fakePlayerBagRespawnPoint->position());
        }
    }
    StepUntil([&] { return !results.empty(); }, 3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_NEAR(resultTimes[0] - strengthPressedAt, CardGameStageManager::kAfterThrow, 0.05);
    // Two more seconds after the result give a wrongly started fourth spin time to show up in the
    // count.
    StepSeconds(2);
    EXPECT_EQ(rotationStages, 3);
    EXPECT_EQ(Stage().tryTimes, 3);
}

TEST_F(CardGameTest, AnIdlePlayerForfeitsEachThrowAndLoses) {
    StepUntil([&] { return CardGameStageManager::instance != nullptr; });
    // Two idle seconds per stage keep three forfeited throws well within the 40 s allowed below.
    Stage().idleSeconds = 2;
    StepUntil([&] { return !results.empty(); }, 40);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(rotationStages, 3);
    EXPECT_EQ(shocks, (std::vector<bool>{false, false, false}));
    auto* panel = GameUIController::Instance->ModePanelAs<CardGamePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->useCardNum, 3) << "each forfeited throw uses a card";
}

TEST_F(CardGameTest, TheBotWinsThroughTheSliders) {
    auto& bot = CardGameAutoplay::Attach();
    StepUntil([] { return GameUIController::Instance && GameUIController::Instance->endGame; }, 60);
    ASSERT_FALSE(results.empty());
    EXPECT_TRUE(results.front());
    // Two presses per spin stage, one for each slider. The bot may need more than one throw, so
    // the number is tied to the stages seen and not fixed.
    EXPECT_EQ(bot.presses(), 2 * rotationStages);
}

}  // namespace
