// A simulated runner's decisions: its temperament from its record's rates, a fresh draw at
// every green light, how far into the doll's turn it stops, and the finish recorded before
// the catch.
#include <algorithm>
#include <map>

#include "modes/red_light/ai_logic_puppet.h"
#include "modes/red_light/puppet_actions.h"
#include "modes/red_light/red_light_events.h"
#include "platform/nav/nav_mesh.h"
#include "red_light_fixture.h"

namespace red_light_test {
namespace {

// Each test builds its runners against one player record and one end line, pushes them with bus
// broadcasts, direct calls or stepped frames, and reads the result back from the puppet's fields,
// the record and the chat log. The record and the line belong to the fixture, so they outlast a
// runner destroyed midway, and a state left in the record carries over to the next runner unless
// it is reset.
class PuppetTest : public RedLightTest {
protected:
    PuppetTest() : info(1, GameMode::CrossRoad, PlayerTeam::None) {
        info.nickName = "Dot";
        // Rates that add up on exact binary fractions: a quarter each.
        info.efficiency = 1.25f;  // wise = efficiency / 5
        // The shares stack in the order Smart, Reckless, Overcaution, which puts the bounds at
        // 0.25, 0.5 and 0.75 and leaves the last quarter to Normal. Changing one share moves the
        // bounds after it.
        info.failRate = 0.25f;
        info.faultRate = 0.25f;
        endLine.transform().SetPosition({20, 0, 0});
    }
    // A runner with a navigation agent on a flat field, as the template builds it.
    AILogicPuppet& MakeRunner(ko::Vector3 at) {
        // The finish test calls this once per pass; a later call must not build over a mesh that
        // already exists.
        if (!ko::NavMesh::IsBuilt())
            ko::NavMesh::Build({ko::NavBox({0, -0.5f, 0}, {60, 1, 20})}, {}, 0.4f, 1.7f);
        ko::GameObject& root = ko::GameObject::Create("Runner");
        root.transform().SetPosition(at);
        root.AddComponent<ko::NavMeshAgent>().speed = 3.0f;
        // The agent sits on the root and the puppet on this child, so a test moves or destroys a
        // whole runner through the agent's object.
        ko::GameObject& body = ko::GameObject::Create("Puppet", &root.transform());
        body.AddComponent<AIControllerInput>();
        auto& puppet = body.AddComponent<AILogicPuppet>();
        puppet.playerInfo = &info;
        puppet.endlineTrans = &endLine;
        puppet.distanceFromStartToEnd = 40;
        return puppet;
    }

    PlayerInfo info;
    // Made after the base fixture has built the engine and before the constructor body, which
    // already moves it.
    ko::GameObject& endLine = ko::GameObject::Create("EndLine");
};

TEST_F(PuppetTest, TheTemperamentComesFromTheRatesInTheirOrderWithStrictBounds) {
    AILogicPuppet& puppet = MakeRunner({});
    // Each bound is tried just below and exactly on it: 0.2499 is still Smart, while 0.25 is not
    // below the first bound and falls to Reckless.
    const std::pair<float, RoundState> cases[] = {
        {0.0f, RoundState::Smart},       {0.2499f, RoundState::Smart},    {0.25f, RoundState::Reckless},
        {0.4999f, RoundState::Reckless}, {0.5f, RoundState::Overcaution}, {0.7499f, RoundState::Overcaution},
        {0.75f, RoundState::Normal},     {1.0f, RoundState::Normal},
    };
    for (auto [r, expected] : cases) EXPECT_EQ(puppet.RoundStateFor(r), expected) << "r = " << r;
}

TEST_F(PuppetTest, EveryGreenLightAndEveryTurnAwayDrawsAFreshTemperament) {
    AILogicPuppet& puppet = MakeRunner({});
    engine.StepFrames(1);
    std::map<RoundState, int> seen;
    const int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        EventCenter::Broadcast(
            i % 2 ? eGameEvent_Mode2CR_Teacher_EnterTurningToBack : eGameEvent_Mode2CR_Teacher_EnterWriting,
            2.0f);
        // The broadcast reaches the puppet before it returns, so the new draw can be read without
        // stepping a frame.
        ++seen[puppet.roundstate];
        ASSERT_TRUE(dynamic_cast<WalkForward*>(puppet.Model.get()));
        EXPECT_FALSE(puppet.InMonitor);
    }
    // For 4000 draws at a quarter each, the standard deviation of a share is about 0.007, so 0.03
    // leaves more than four deviations of room. A state that never came up reads as 0 from the map
    // and fails.
    for (RoundState s :
         {RoundState::Smart, RoundState::Reckless, RoundState::Overcaution, RoundState::Normal})
        EXPECT_NEAR(seen[s] / static_cast<double>(kDraws), 0.25, 0.03) << static_cast<int>(s);
}

TEST_F(PuppetTest, WalkStopHaltsAtTheTemperamentsShareOfTheTurn) {
    struct Case {
        RoundState state;
        float lo, hi;
    };
    const Case cases[] = {{RoundState::Reckless, 0.6f, 1.0f},
                          {RoundState::Normal, 0.0f, 0.4f},
                          {RoundState::Smart, 0.4f, 0.6f},
                          {RoundState::Overcaution, 0.0f, 0.1f}};
    AILogicPuppet& puppet = MakeRunner({});
    engine.StepFrames(1);
    const float turn = 0.8f;
    for (const Case& c : cases) {
        puppet.roundstate = c.state;
        float lowest = 1, highest = 0;
        for (int i = 0; i < 400; ++i) {
            // Constructing the action is enough to draw a delay, which it leaves in the puppet's
            // SingleAction in seconds; dividing by the turn gives the share.
            WalkStop stop(&puppet, turn);
            float share = puppet.SingleAction / turn;
            lowest = std::min(lowest, share);
            highest = std::max(highest, share);
        }
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_GE(lowest, c.lo - 1e-5f);
        EXPECT_LE(highest, c.hi + 1e-5f);
        // For Smart, the lowest of 400 shares must come under 0.41 and the highest over 0.59.
        EXPECT_LT(lowest, c.lo + 0.05f * (c.hi - c.lo)) << "the whole range is used";
        EXPECT_GT(highest, c.hi - 0.05f * (c.hi - c.lo));
    }

    // Running, the runner keeps going through the delay and stops when it runs out.
    puppet.roundstate = RoundState::Smart;
    puppet.RunForward(5.0f);
    puppet.ChangeToState(RedLightGameState::Warning, turn);
    // Smart stops at 0.4 to 0.6 of the 0.8 s turn, so this is 0.32 to 0.48 s. The two steps below
    // end 0.05 s before and 0.05 s after it.
    float delay = puppet.SingleAction;
    EXPECT_FALSE(puppet.agent->isStopped);
    engine.StepSeconds(delay - 0.05f);
    EXPECT_FALSE(puppet.agent->isStopped);
    engine.StepSeconds(0.1f);
    EXPECT_TRUE(puppet.agent->isStopped);
}

TEST_F(PuppetTest, ARunnerMovingOverTheLineAsTheWatchOpensSurvivesAndOneShortOfItIsCaught) {
    for (float to : {20.05f, 19.95f}) {
        SCOPED_TRACE(to);
        // The pass before left its Win in the shared record.
        info.state = PlayerProgressState::InChallenge;
        AILogicPuppet& puppet = MakeRunner({to - 0.05f, 0, 0});
        puppet.agent->SetEnabled(false);  // moved by hand here
        engine.StepFrames(2);
        puppet.agent->transform().SetPosition({to, 0, 0});  // the frame's stride
        // Set by hand so that the stride and the open watch meet in one frame. At 20.05 both the
        // finish and the catch could apply, and the Win shows that the finish is settled first.
        puppet.InMonitor = true;
        engine.StepFrames(1);
        bool crossed = to > 20;
        EXPECT_EQ(info.state, crossed ? PlayerProgressState::Win : PlayerProgressState::Lose);
        EXPECT_EQ(puppet.WinGame, crossed);
        EXPECT_EQ(puppet.IsDead, !crossed);
        EXPECT_EQ(bus.ChatLinesContaining(ko::Format(
                      LanguageSetting::GetString(crossed ? "Common_Survived" : "Common_Fail"), "Dot")),
                  1);
        bus.chat.clear();
        // Destroying the root takes the puppet with it, so the next pass has a single runner on
        // the record.
        ko::GameObject::DestroyImmediate(puppet.agent->gameObject());
    }
}

TEST_F(PuppetTest, AfterTheFinishNoPhaseOrWatchReachesTheRunner) {
    AILogicPuppet& puppet = MakeRunner({20.5f, 0, 0});
    engine.StepFrames(2);
    ASSERT_TRUE(puppet.WinGame);
    // Kept to compare identity: a phase that got through would put another action in Model, as the
    // green light does with WalkForward.
    auto* celebrate = puppet.Model.get();
    ASSERT_TRUE(dynamic_cast<CelebrateAction*>(celebrate));
    EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterWriting, 2.0f);
    EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterMonitor, 2.0f);
    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    EXPECT_EQ(puppet.Model.get(), celebrate);
    EXPECT_FALSE(puppet.InMonitor);
    EXPECT_EQ(info.state, PlayerProgressState::Win);
}

}  // namespace
}  // namespace red_light_test
