// The stage framework: a derived controller and derived character logics receive the
// simulator's announcements in their own overrides, and nothing of them stays on the bus
// once they are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
#include "modes/stage_framework/cc_fake_player_logic.h"
#include "modes/stage_framework/cc_player_logic.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// What the overrides saw; it outlives the components so a broadcast after their end would show.
struct Seen {
    // These point at the simulator's records and own nothing, so they may be followed only while
    // the simulator is alive.
    std::vector<PlayerInfo*> joined;
    int starts = 0, timeOvers = 0;
    std::vector<bool> completes;
};

// Each override only records what arrived, so a test can tell from the counts which events reached
// the controller and how often.
class ProbeStage : public CCStageManager {
public:
    // Shared, so a test can keep its own copy and go on reading after the component has been
    // destroyed.
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();

protected:
    void OnNewPlayerJoined(PlayerInfo* pInfo) override { seen->joined.push_back(pInfo); }
    void OnGameStart() override { ++seen->starts; }
    void OnTimeOver() override { ++seen->timeOvers; }
    void OnStageComplete(bool isWin) override { seen->completes.push_back(isWin); }
};

// A mode's two logics, each on its own marker type.
template <typename Base>
class ProbeLogic : public Base {
public:
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();

protected:
    void OnGameStart() override { ++seen->starts; }
    void OnTimeOver() override { ++seen->timeOvers; }
    void OnStageComplete(bool isWin) override { seen->completes.push_back(isWin); }
};
using ProbePlayer = ProbeLogic<CCPlayerLogic>;
using ProbeFake = ProbeLogic<CCFakePlayerLogic>;

// Starts each test with no open store, no listeners and a short match. These are process-wide
// settings, so the constructor resets what an earlier test may have left, and the destructor
// restores the match length for later ones.
class StageFrameworkTest : public ::testing::Test {
protected:
    StageFrameworkTest() {
        engine.rethrowExceptions = true;
        ko::Prefs::Close();
        // The event table is static and outlives a test; listeners left in it would receive this
        // test's broadcasts too.
        EventCenter::mEventTable().clear();
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        LanguageSetting::SetLanguage(Localize::English);
        LanguageSetting::GetUILocalDataToDic();
        // A match of 4 instead of 60 seconds ends well inside the 30 seconds of game time that
        // StepUntil allows by default.
        GameModeDefine::Mode12_TextOrDie_TimeCount = 4;
    }
    ~StageFrameworkTest() override {
        GameModeDefine::Mode12_TextOrDie_TimeCount = 60;
        ko::Prefs::Close();
    }

    FakePlayerManager& MakeSimulator() {
        auto& sim = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
        sim.mode = GameMode::TextOrDie;
        return sim;
    }

    // A character with a rig of one bone and an animator two levels down.
    template <typename Logic>
    Logic& MakeCharacter(const std::string& name) {
        ko::GameObject& character = ko::GameObject::Create(name);
        ko::GameObject& model = ko::GameObject::Create("Model", &character.transform());
        auto controller = std::make_shared<ko::AnimatorController>();
        controller->AddState("Idle");
        controller->AddState("Cheer");
        controller->AddState("Fall");
        model.AddComponent<ko::Animator>(controller);
        // The logic goes on last, when the child with the animator already exists. Tests read
        // logic.animator straight after this call without stepping a frame, so adding it earlier
        // would leave nothing to find.
        return character.AddComponent<Logic>();
    }

    // Steps one frame at a time and tests the condition before each, so a condition that already
    // holds costs no frame. The limit is game time, not wall time. The ASSERT leaves only this
    // helper: after a timeout the calling test is marked failed but still runs its next lines.
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        double end = ko::Time::timeAsDouble() + maxSeconds;
        while (!done()) {
            ASSERT_LT(ko::Time::timeAsDouble(), end) << "condition not reached in time";
            engine.StepFrames(1);
        }
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's
    // body, so both bodies run with a live engine.
    ko::Engine engine;
};

TEST_F(StageFrameworkTest, ADerivedControllerSeesTheWholeMatchInItsOwnOverrides) {
    FakePlayerManager& sim = MakeSimulator();
    auto& stage = ko::GameObject::Create("Stage").AddComponent<ProbeStage>();
    auto seen = stage.seen;
    EXPECT_TRUE(seen->joined.empty());  // the lobby starts with the first update

    engine.StepFrames(1);
    // An ASSERT, because the next line indexes the first element and must not run on an empty
    // list.
    ASSERT_EQ(seen->joined.size(), 1u);  // the local player, during the first update
    EXPECT_TRUE(seen->joined[0]->isMine);
    // The fixture's 4 seconds times a factor of 1 gives 4.
    EXPECT_EQ(sim.ModeTimeCount(), 4.0f);  // the framework's factor is 1

    StepUntil([&] { return seen->timeOvers > 0; });
    ASSERT_EQ(seen->joined.size(), static_cast<size_t>(sim.MaxPlayerCount()));
    const auto& records = sim.PlayerInfos();
    for (size_t i = 0; i < seen->joined.size(); ++i) {
        // The simulator's own records, each once, in joining order.
        EXPECT_NE(std::find(records.begin(), records.end(), seen->joined[i]), records.end());
        // Ids count up from 0 in joining order, so the local player, who joined first, has id 0
        // and is the only one marked isMine.
        EXPECT_EQ(seen->joined[i]->id, static_cast<int>(i));
        EXPECT_EQ(seen->joined[i]->isMine, i == 0);
    }
    EXPECT_EQ(seen->starts, 1);
    EXPECT_EQ(seen->timeOvers, 1);
    EXPECT_TRUE(seen->completes.empty());  // the base decides nothing on its own

    // The test sends the result itself, as nothing had decided the match by time-out; exactly one
    // entry shows the override ran once.
    EventCenter::Broadcast(EGameEvent::StageComplete, true);
    EXPECT_EQ(seen->completes, std::vector<bool>{true});
}

TEST_F(StageFrameworkTest, TheCharacterLogicsReceiveTheMatchEventsAndFindTheirAnimator) {
    ProbePlayer& player = MakeCharacter<ProbePlayer>("Character_0_You");
    ProbeFake& fake = MakeCharacter<ProbeFake>("Character_1_Ann");
    // The two probes are different types, so both are cast to their common base to share one list.
    for (CCBasePlayerLogic* logic :
         {static_cast<CCBasePlayerLogic*>(&player), static_cast<CCBasePlayerLogic*>(&fake)}) {
        ASSERT_TRUE(logic->animator);
        // The name shows that the animator came from the child, not from the character object,
        // which has none.
        EXPECT_EQ(logic->animator->gameObject().name, "Model");
    }

    // There is no simulator here, so the test sends each event by hand. The checks follow without
    // a frame in between, so delivery has to happen inside Broadcast, and a count of 1 rules out a
    // double registration.
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    EventCenter::Broadcast(EGameEvent::StageComplete, false);
    for (const auto& seen : {player.seen, fake.seen}) {
        EXPECT_EQ(seen->starts, 1);
        EXPECT_EQ(seen->timeOvers, 1);
        EXPECT_EQ(seen->completes, std::vector<bool>{false});
    }
}

TEST_F(StageFrameworkTest, DoAnimationSwitchesAtOnceWhateverTheValue) {
    for (bool value : {true, false}) {
        SCOPED_TRACE(value);
        ProbePlayer& logic = MakeCharacter<ProbePlayer>("Character");
        // The controller needs frames to settle in Idle; the ASSERT below makes sure the later
        // switch to Cheer is a real change.
        engine.StepFrames(2);
        ASSERT_EQ(logic.animator->currentStateName(), "Idle");
        logic.DoAnimation("Cheer", value);
        EXPECT_EQ(logic.animator->currentStateName(), "Cheer");
        EXPECT_FALSE(logic.animator->isInTransition());  // no blend: the new state shows now
        engine.StepFrames(1);
        EXPECT_EQ(logic.animator->currentStateName(), "Cheer");
        // A weight of 1 after another frame means the state is shown in full, so no blend began
        // late either.
        EXPECT_EQ(logic.animator->transitionWeight(), 1.0f);
        // Removed at once, so the second pass starts without the first pass's character of the
        // same name.
        ko::GameObject::DestroyImmediate(logic.gameObject());
    }
}

TEST_F(StageFrameworkTest, DoAnimationWithoutAnAnimatorDoesNothing) {
    auto& logic = ko::GameObject::Create("Bare").AddComponent<ProbeFake>();
    EXPECT_FALSE(logic.animator);
    logic.DoAnimation("Cheer", true);  // no controller to switch, no crash
}

TEST_F(StageFrameworkTest, ComponentsDestroyedBeforeTheEndLeaveNothingOnTheBus) {
    FakePlayerManager& sim = MakeSimulator();
    auto& stage = ko::GameObject::Create("Stage").AddComponent<ProbeStage>();
    ProbePlayer& player = MakeCharacter<ProbePlayer>("Character_0_You");
    ProbeFake& fake = MakeCharacter<ProbeFake>("Character_1_Ann");
    // Copied while the components still exist: after the destroy calls below, the references
    // dangle and only these pointers may be used.
    auto stageSeen = stage.seen, playerSeen = player.seen, fakeSeen = fake.seen;
    engine.StepFrames(3);  // the lobby is filling
    // Proves that the stage was really receiving joins; otherwise the silence checked at the end
    // would mean nothing.
    ASSERT_FALSE(stageSeen->joined.empty());

    // The immediate form matters, since the bus is inspected below before another frame is
    // stepped.
    ko::GameObject::DestroyImmediate(stage.gameObject());
    ko::GameObject::DestroyImmediate(player.gameObject());
    ko::GameObject::DestroyImmediate(fake.gameObject());

    // Every id the four components listened to is empty again: only they had registered.
    for (EGameEvent id : {EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, EGameEvent::eGameEvent_StartGame,
                          EGameEvent::eGameEvent_TimeOver, EGameEvent::StageComplete}) {
        // An id may have no entry in the table or an entry whose count is 0; both mean that nobody
        // is listening.
        const auto* chain = EventCenter::mEventTable().find(id);
        EXPECT_TRUE(chain == nullptr || chain->count == 0) << Pellion::Game::Common::ToString(id);
    }

    // Joins already seen stay in the list, so the later check compares with this size instead of
    // expecting an empty list.
    size_t joinedBefore = stageSeen->joined.size();
    StepUntil([&] { return sim.gameState == FakeGameState::TimeOver; });  // the match goes on without them
    EventCenter::Broadcast(EGameEvent::StageComplete, true);
    EXPECT_EQ(stageSeen->joined.size(), joinedBefore);
    for (const auto& seen : {stageSeen, playerSeen, fakeSeen}) {
        // Zero also covers the time before the destruction: the lobby was still filling, so the
        // match had not started by then.
        EXPECT_EQ(seen->starts, 0);
        EXPECT_EQ(seen->timeOvers, 0);
        EXPECT_TRUE(seen->completes.empty());
    }
}

TEST_F(StageFrameworkTest, AStageWithoutASimulatorStartsNoLobby) {
    auto& stage = ko::GameObject::Create("Stage").AddComponent<ProbeStage>();
    auto seen = stage.seen;
    // With a simulator the first join comes within one frame, so five seconds without any is ample
    // proof that no lobby began.
    engine.StepSeconds(5);
    EXPECT_TRUE(seen->joined.empty());
    EXPECT_EQ(seen->starts, 0);
}

}  // namespace
