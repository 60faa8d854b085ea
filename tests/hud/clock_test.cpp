// The lobby counter, the countdown and the match clock, driven by a real match simulator.
#include <cmath>

#include "core/user_data_controller.h"
#include "hud_fixture.h"
#include "match/match_outcome.h"

namespace hud_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST_F(HudTest, LobbyCounterCountsArrivalsAndTheCountdownRunsThreeTwoOne) {
    Scene(GameMode::CrossBridge);
    sim->RunPlayerJoinSimultor(1.0f);
    EXPECT_EQ(hud->nowPlayerCount->text, "(1/30)");  // the local player arrives at once
    StepUntil([this] { return sim->joinedPlayerCount == 30; }, 10);
    EXPECT_EQ(hud->nowPlayerCount->text, "(30/30)");
    EXPECT_TRUE(Shown(hud->waitPlayerNode));

    StepUntil([this] { return !hud->timeCoutDown->text.empty(); }, 5);
    EXPECT_FALSE(Shown(hud->waitPlayerNode));
    std::vector<std::string> shown{hud->timeCoutDown->text};
    double begin = ko::Time::timeAsDouble();
    while (ko::Time::timeAsDouble() < begin + 3.1) {
        engine.StepFrames(1);
        if (hud->timeCoutDown->text != shown.back()) shown.push_back(hud->timeCoutDown->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""}));
}

// Every change of the clock's text from the start until `seconds` after it.
std::vector<std::pair<double, std::string>> WatchClock(ko::Engine& engine, GameUIController& hud,
                                                       double seconds) {
    std::vector<std::pair<double, std::string>> seen{{0.0, hud.gameTimeCoutDown->text}};
    double start = ko::Time::timeAsDouble();
    while (ko::Time::timeAsDouble() < start + seconds) {
        engine.StepFrames(1);
        if (hud.gameTimeCoutDown->text != seen.back().second)
            seen.push_back({ko::Time::timeAsDouble() - start, hud.gameTimeCoutDown->text});
    }
    return seen;
}

TEST_F(HudTest, ASixtySecondClockShowsTheFullTimeAndDeclaresTheLossAtZeroOneSecondShort) {
    Scene(GameMode::CrossBridge);  // 60 s
    StartMatch();
    EXPECT_TRUE(Shown(hud->gameTimeNode));
    auto seen = WatchClock(engine, *hud, 61);

    ASSERT_GE(seen.size(), 60u);
    EXPECT_EQ(seen[0].second, "01:00");
    EXPECT_EQ(seen[1].second, "00:59");
    EXPECT_NEAR(seen[1].first, 1.0, 1.5 * kFrame);
    EXPECT_EQ(seen[58].second, "00:02");
    EXPECT_NEAR(seen[58].first, 58.0, 1.5 * kFrame);
    EXPECT_EQ(seen[59].second, "00:00");  // the step that would show 00:01 shows the end
    EXPECT_NEAR(seen[59].first, 59.0, 1.5 * kFrame);
    EXPECT_EQ(seen.size(), 60u);

    ASSERT_EQ(probe->results, (std::vector<bool>{false}));
    EXPECT_NEAR(probe->resultTimes[0] - probe->startTime, 59.0, 1.5 * kFrame);
    EXPECT_TRUE(hud->endGame);
    // The clock stays up at 00:00; "Time's up!" has given way to the loss screen, which
    // names the cause.
    EXPECT_TRUE(Shown(hud->gameTimeNode));
    EXPECT_FALSE(Shown(hud->timeUpNode));
    EXPECT_TRUE(Shown(hud->failedPanel));
    EXPECT_EQ(hud->failCauseText->text, "Time ran out");
}

TEST_F(HudTest, TimesUpStaysInViewALittleLongerThanAnyOtherLoss) {
    // A time-out waits 1.5 s before the loss screen, so "Time's up!" and the last shots show;
    // a loss the mode reports shows after 0.5 s, with the cause the mode named.
    struct Case {
        bool byClock;
        double delay;
        const char* cause;
    };
    for (Case c : {Case{true, 1.5, "Time ran out"}, Case{false, 0.5, "Caught moving on red light"}}) {
        SCOPED_TRACE(c.cause);
        Scene(GameMode::CrossBridge);
        StartMatch(c.byClock ? 3.0f / 60.0f : 1.0f);
        if (!c.byClock) {
            hud->SetLoseCause("Result_Cause_Moved");
            hud->SetLoseCause("Result_Cause_TimeUp");  // the first cause told counts
            hud->ShowResultUI(false);
        } else {
            engine.StepSeconds(2.0f + kFrame);  // 00:03, 00:02, then the end
            ASSERT_TRUE(hud->endGame);
            EXPECT_TRUE(Shown(hud->timeUpNode));
            EXPECT_EQ(hud->gameTimeCoutDown->text, "00:00");
        }
        engine.StepSeconds(static_cast<float>(c.delay) - 0.1f);
        EXPECT_FALSE(Shown(hud->failedPanel));
        engine.StepSeconds(0.2f);
        EXPECT_TRUE(Shown(hud->failedPanel));
        EXPECT_EQ(hud->failCauseText->text, c.cause);
        ko::GameObject::DestroyImmediate(hud->gameObject());
        ko::GameObject::DestroyImmediate(sim->gameObject());
    }
}

TEST_F(HudTest, AFractionalModeTimeCountsFromItsWholeSeconds) {
    Scene(GameMode::CrossBridge);
    StartMatch(59.7f / 60.0f);
    EXPECT_EQ(hud->gameTime, 58);  // 00:59 shown, one second taken
    EXPECT_EQ(hud->gameTimeCoutDown->text, "00:59");
}

TEST_F(HudTest, ModesWithTheirOwnTimeShowNoClockAndNeverLoseByIt) {
    for (GameMode mode : {GameMode::CardGame, GameMode::GuessOrder, GameMode::BossFight}) {
        SCOPED_TRACE(static_cast<int>(mode));
        probe->results.clear();
        Scene(mode);
        StartMatch();
        EXPECT_FALSE(Shown(hud->gameTimeNode));
        engine.StepSeconds(70);
        EXPECT_FALSE(Shown(hud->gameTimeNode));
        EXPECT_TRUE(probe->results.empty());
        EXPECT_FALSE(hud->endGame);
        ko::GameObject::DestroyImmediate(hud->gameObject());
        ko::GameObject::DestroyImmediate(sim->gameObject());
    }
}

TEST_F(HudTest, TheTugOfWarClockRunsOutWithoutAResult) {
    Scene(GameMode::TugWar);
    StartMatch();
    EXPECT_EQ(hud->gameTimeCoutDown->text, "01:00");
    engine.StepSeconds(61);
    EXPECT_EQ(hud->gameTime, 0);
    EXPECT_EQ(hud->gameTimeCoutDown->text, "00:00");
    EXPECT_FALSE(Shown(hud->timeUpNode));  // the tug decides its own end
    EXPECT_TRUE(probe->results.empty());
    EXPECT_FALSE(hud->endGame);
}

// A stage that decides its match in the frame the clock runs out: in Update (before the
// clock's delayed call) or in LateUpdate (after it).
class SameFrameStage : public ko::Component {
public:
    double clockEnd = 0;
    bool late = false;
    bool decided = false;
    void Update() override {
        if (!late) Decide();
    }
    void LateUpdate() override {
        if (late) Decide();
    }

private:
    void Decide() {
        if (decided || ko::Time::timeAsDouble() + 1e-6 < clockEnd) return;
        decided = true;
        DecideMatch(true, OutcomeCause::Finished);
    }
};

TEST_F(HudTest, AStageDecisionAndTheClockInOneFrameGiveOneResultTheFirstAsked) {
    struct Case {
        bool stageFirst;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.stageFirst ? "stage first" : "clock first");
        ko::Prefs::Close();
        probe->results.clear();
        Scene(GameMode::CrossBridge);
        StartMatch();
        auto& stage = ko::GameObject::Create("Stage").AddComponent<SameFrameStage>();
        stage.clockEnd = probe->startTime + 59;
        stage.late = !c.stageFirst;
        StepUntil([&] { return stage.decided; }, 62);
        EXPECT_EQ(hud->gameTime, 0);
        engine.StepSeconds(2);

        EXPECT_EQ(UserDataController::PlayCount(), 1);
        EXPECT_EQ(Shown(hud->winPanel), c.stageFirst);
        EXPECT_EQ(Shown(hud->failedPanel), !c.stageFirst);
        EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::CrossBridge), c.stageFirst ? 1 : 0);
        // One result is announced, the first asked for.
        EXPECT_EQ(probe->results, std::vector<bool>{c.stageFirst});
        ko::GameObject::DestroyImmediate(stage.gameObject());
        ko::GameObject::DestroyImmediate(hud->gameObject());
        ko::GameObject::DestroyImmediate(sim->gameObject());
    }
}

}  // namespace
}  // namespace hud_test
