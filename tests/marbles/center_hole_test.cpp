// The hole's count: time in the hole adds up over marbles and is never reset.
#include <gtest/gtest.h>

#include <vector>

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "modes/marbles/center_hole_logic.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "tests/support/game_state.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Calls the hole's trigger handler by hand, one call per physics step, so time in the hole is
// exact and no frame is ever stepped. A collider tagged "Marble" adds 0.02 s per call, and the
// decision comes back over the event bus into `results`.
class CenterHoleTest : public ::testing::Test {
protected:
    CenterHoleTest() {
        test_support::FreshGameState();
        EventCenter::AddListener(EGameEvent::StageComplete, this, &CenterHoleTest::OnComplete);
        ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();  // holds the outcome
        hole = &ko::GameObject::Create("Hole").AddComponent<CenterHoleLogic>();
    }
    ~CenterHoleTest() override {
        // The bus holds a pointer to this fixture, so it must be dropped before the fixture is
        // gone.
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CenterHoleTest::OnComplete);
    }

    // Only the tag and the collider's identity matter here, since nothing moves the ball.
    ko::Collider& Ball(const char* tag) {
        ko::GameObject& m = ko::GameObject::Create("Ball");
        m.tag = tag;
        return m.AddComponent<ko::SphereCollider>(0.12f);
    }
    void Stay(ko::Collider& c, int steps) {
        for (int i = 0; i < steps; ++i) hole->OnTriggerStay(c);
    }
    void OnComplete(bool win) { results.push_back(win); }

    // Members are built before the constructor's body runs, so the engine is there when the body
    // creates game objects.
    ko::Engine engine;
    CenterHoleLogic* hole = nullptr;
    std::vector<bool> results;
};

TEST_F(CenterHoleTest, TwoSecondsSummedOverMarblesWinOnceAndFurtherStepsDecideNothing) {
    ko::Collider& first = Ball("Marble");
    ko::Collider& second = Ball("Marble");
    Stay(first, 60);  // rolls out after 1.2 s
    // 60 + 39 = 99 steps, one short of the hundred that make 2 s.
    Stay(second, 39);
    EXPECT_TRUE(results.empty()) << "1.98 s is not yet 2 s";
    Stay(first, 1);  // the hundredth step: 2 s in all
    ASSERT_EQ(results, std::vector<bool>{true});
    // Time goes on adding up after the win, to 102 steps or 2.04 s, but no second result is sent.
    Stay(second, 2);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_NEAR(hole->marbleKeepInHoleTime, 102 * 0.02f, 1e-4f);
}

TEST_F(CenterHoleTest, OnlyMarblesCount) {
    ko::Collider& shoe = Ball("Player");
    // 200 steps would be 4 s, twice what a marble needs to win.
    Stay(shoe, 200);
    EXPECT_EQ(hole->marbleKeepInHoleTime, 0.0f);
    EXPECT_TRUE(results.empty());
}

// The HUD's clock lost the match first: a marble that then lies in the hole wins nothing.
TEST_F(CenterHoleTest, AMarbleInTheHoleAfterTheClocksLossChangesNothing) {
    ASSERT_TRUE(DecideMatch(false, OutcomeCause::TimeUp));
    ko::Collider& marble = Ball("Marble");
    Stay(marble, 120);
    // The single false is the clock's own decision; the marble's 120 steps (2.4 s) add no true
    // after it.
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_TRUE(MatchDecided());
    EXPECT_FALSE(CurrentOutcome()->win);
    EXPECT_EQ(CurrentOutcome()->cause, OutcomeCause::TimeUp);
}

}  // namespace
