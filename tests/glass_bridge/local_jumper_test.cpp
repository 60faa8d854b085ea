// The local player's jumps through the on-screen buttons: hidden until the start, deaf
// during a jump, a twelfth of progress per jump, the ninth jump into the finish zone and the
// survival right after it; a plain panel bursts at the first touch and the jumper falls out;
// at the clock's zero a jumper short of the zone is out even on safe glass.
#include "core/game_mode_define.h"
#include "glass_bridge_fixture.h"
#include "modes/glass_bridge/bridge_debris.h"
#include "modes/glass_bridge/water_splash.h"
#include "platform/audio/generated_sounds.h"
#include "platform/fracture/mesh_shatter.h"
#include "platform/physics/rigidbody.h"

namespace glass_bridge_test {
namespace {

using LocalJumperTest = GlassBridgeTest;

// Row and side fix both the index and the place of a panel. The right panel of row 3, for example,
// has index 3 * 2 + 1 = 7 and stands at x 1.625, z 10.5 + 4 * 3 = 22.5. The two types in a row
// must differ, and that is what lets the other tests take 1 - SafeSide(row) as the wrong side.
TEST_F(LocalJumperTest, EachRowHasOneSafePanelWhereTheLayoutPutsIt) {
    Load(4);
    engine.StepFrames(1);
    // Asserted rather than expected, because the loop below looks up panels by row and side and
    // needs all sixteen.
    ASSERT_EQ(Bridge().BridgeList.size(), 16u);
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NE(Panel(row, 0).type, Panel(row, 1).type);
        for (int side = 0; side < 2; ++side) {
            BridgeItem& p = Panel(row, side);
            EXPECT_EQ(p.index, row * 2 + side);
            ko::Vector3 at = p.transform().position();
            EXPECT_FLOAT_EQ(at.x, side == 0 ? -1.625f : 1.625f);
            EXPECT_FLOAT_EQ(at.y, 10.0f);
            EXPECT_FLOAT_EQ(at.z, 10.5f + 4.0f * static_cast<float>(row));
        }
    }
}

TEST_F(LocalJumperTest, APressDuringAJumpDoesNothingAndTheFirstPressAfterLandingJumpsOn) {
    Load(2);
    engine.StepFrames(2);
    EXPECT_FALSE(Buttons().IsShown()) << "no buttons in the lobby";
    StepToStart();
    engine.StepFrames(1);
    ASSERT_TRUE(Buttons().IsShown());

    int first = SafeSide(0);
    Press(first);
    EXPECT_TRUE(Jumper().IsJumping());
    // The index already names the target panel while the jumper is still in the air, so it says
    // where the jump goes and not where the jumper stands.
    EXPECT_EQ(Jumper().curBridgeIndex, first);
    engine.StepSeconds(0.3f);
    // The press asks for the opposite side on purpose. Were it taken, the index would move off the
    // first panel or the progress would go past one twelfth.
    Press(1 - first);  // mid-air
    EXPECT_EQ(Jumper().curBridgeIndex, first);
    EXPECT_NEAR(Me().progress, 1.0f / 12, 1e-5f);

    // The next press has to wait for the landing, since until then it would be dropped like the
    // one above.
    StepUntil([this] { return !Jumper().IsJumping(); }, 2);
    engine.StepSeconds(0.2f);
    int second = SafeSide(1);
    Press(second);
    // From a left panel the next row's panels are 2 and 3 on; from a right one 1 and 2.
    EXPECT_EQ(Jumper().curBridgeIndex, 2 + second);
    EXPECT_TRUE(Jumper().IsJumping());
}

TEST_F(LocalJumperTest, AlongTheSafePanelsProgressIsKTwelfthsAndTheNinthJumpEndsInSurvival) {
    Load(3);
    StepToStart();
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        JumpAndLand(SafeSide(row));
        // Progress counts jumps, not distance: 1/12 after row 0, 4/12 after row 3 and 8/12 after
        // row 7.
        EXPECT_NEAR(Me().progress, static_cast<float>(row + 1) / 12, 1e-5f);
        EXPECT_GT(Jumper().transform().position().y, 9.8f) << "standing on the glass";
        // The landing has to leave this mark, because the simulated jumpers read it when they
        // choose a side in FindTargetState::PreferredSide.
        EXPECT_TRUE(Panel(row, SafeSide(row)).isTrigged);
        EXPECT_EQ(Me().state, PlayerProgressState::InChallenge);
    }
    // The zone is taken to begin one unit before the end line. Crossing that z starts the time
    // measured below.
    const float zone = Bridge().endLine->transform().position().z - 1;
    Press(0);
    // Nine twelfths are 0.75. This has to be read before any further stepping, since the win then
    // lifts the progress to 1.
    EXPECT_NEAR(Me().progress, 0.75f, 1e-5f) << "nine jumps, before the survival";
    StepUntil([&] { return Jumper().transform().position().z > zone; }, 2);
    double reached = ko::Time::timeAsDouble();
    StepUntil([this] { return Me().state != PlayerProgressState::InChallenge; }, 1);
    // The survival may come 0.1 s after the zone is reached. The 1.5 / 60 adds 0.025 s of slack,
    // because both moments are seen only at the end of a step, so the limit is 0.125 s.
    EXPECT_LE(ko::Time::timeAsDouble() - reached, 0.1 + 1.5 / 60);

    EXPECT_EQ(Me().state, PlayerProgressState::Win);
    EXPECT_FLOAT_EQ(Me().progress, 1.0f);
    ASSERT_EQ(bus.stageCompletes.size(), 1u);
    EXPECT_TRUE(bus.stageCompletes[0].win);
    ASSERT_FALSE(bus.resultAsks.empty());
    EXPECT_TRUE(bus.resultAsks[0].win);
    EXPECT_EQ(bus.Lines(ko::Format(LanguageSetting::GetString("Common_Survived"), Me().nickName)), 1);
    engine.StepFrames(1);
    EXPECT_FALSE(Buttons().IsShown());
    EXPECT_TRUE(Hud().endGame);
}

TEST_F(LocalJumperTest, APlainPanelBurstsAtTheFirstTouchAndStaysBrokenForWhoeverComesNext) {
    Load(5);
    StepToStart();
    // 1 - side swaps 0 and 1, which gives the plain panel whichever side the layout made safe.
    int wrong = 1 - SafeSide(0);
    BridgeItem& glass = Panel(0, wrong);
    auto* debris = glass.mBridgeDebris->GetComponent<BridgeDebris>();
    ASSERT_TRUE(debris);
    Press(wrong);
    StepUntil([&] { return glass.isBroken(); }, 2);
    // The panels lie at y 10, so a jumper above 9.9 at the moment of the break has not yet dropped
    // through the frame.
    EXPECT_GT(Jumper().transform().position().y, 9.9f) << "it breaks at the touch, not after a landing";
    // The panel object stays, but its picture and both colliders are switched off, so there is
    // nothing left to see or to stand on.
    EXPECT_FALSE(glass.meshRenderer->enabled());
    EXPECT_FALSE(glass.mBoxCollider->enabled());
    EXPECT_FALSE(glass.mStandCollider->enabled());
    std::vector<ko::GameObject*> pieces = debris->mShatter->fragments();
    ASSERT_GT(pieces.size(), 3u) << "real fragments";
    for (ko::GameObject* piece : pieces) EXPECT_TRUE(piece->GetComponent<ko::Rigidbody>());
    // One play is the count that the two later checks compare with, to show that the panel does
    // not burst a second time.
    EXPECT_EQ(ko::AudioSystem::PlayCount(ko::sounds::kShatter), 1);

    StepUntil([this] { return Me().state != PlayerProgressState::InChallenge; }, 3);
    EXPECT_EQ(Me().state, PlayerProgressState::Lose);
    // The loss comes with the fall and not with the break: by then the jumper is more than two
    // units below the panels.
    EXPECT_LT(Jumper().transform().position().y, 8.0f);
    EXPECT_EQ(bus.Lines(LanguageSetting::GetString("Common_Fail_You")), 1);
    ASSERT_EQ(bus.stageCompletes.size(), 1u);
    EXPECT_FALSE(bus.stageCompletes[0].win);

    // Down it goes into the water, with a splash, and under.
    auto* water = ko::GameObject::FindObjectOfType<WaterSplash>();
    ASSERT_TRUE(water);
    StepUntil([&] { return water->splashes() > 0; }, 3);
    ko::GameObject& body = Jumper().gameObject();
    StepUntil([&] { return !body.activeSelf(); }, 2);

    glass.SetIsBroken(true);  // again: nothing more happens
    EXPECT_TRUE(glass.isBroken());
    EXPECT_EQ(ko::AudioSystem::PlayCount(ko::sounds::kShatter), 1);

    // The next one to land there falls through the empty frame too.
    AILogicCrossBridge* next = nullptr;
    // Picks a living jumper that is idle and has not been on a panel yet. The loop runs on after a
    // match, so the last one that fits is used.
    for (AILogicCrossBridge* j : Jumpers())
        if (!j->isDead && j->curBridgeId < 0 && j->currentState() == CrossBridgeAI::CrosBridgeAIState::Idle)
            next = j;
    ASSERT_TRUE(next);
    // Placed 0.2 above the empty frame, so that it has to come down through the broken panel's
    // place without a jump of its own.
    next->transform().SetPosition(glass.transform().position() + ko::Vector3(0, 0.2f, 0));
    StepUntil([&] { return next->isDead; }, 3);
    EXPECT_EQ(next->playerInfo->state, PlayerProgressState::Lose);
    EXPECT_EQ(ko::AudioSystem::PlayCount(ko::sounds::kShatter), 1) << "broken once";
}

// The match length is a static that outlives the test. It is saved in the initializer before the
// constructor body sets ten seconds, and the destructor puts it back so that later tests get their
// usual clock.
class ShortMatchTest : public GlassBridgeTest {
protected:
    ShortMatchTest() : savedTime(GameModeDefine::Mode3_CrossBridge_TimeCount) {
        GameModeDefine::Mode3_CrossBridge_TimeCount = 10;
    }
    ~ShortMatchTest() override { GameModeDefine::Mode3_CrossBridge_TimeCount = savedTime; }
    float savedTime;
};

TEST_F(ShortMatchTest, AtTheClocksZeroAJumperOnSafeGlassShortOfTheZoneIsOut) {
    Load(6);
    StepToStart();
    JumpAndLand(SafeSide(0));
    JumpAndLand(SafeSide(1));
    // The wait of 15 s is longer than the ten-second match, so running into it means that the
    // clock did not end the match.
    StepUntil([this] { return Me().state != PlayerProgressState::InChallenge; }, 15);
    EXPECT_EQ(Me().state, PlayerProgressState::Lose);
    EXPECT_LT(Hud().gameTime, 1);
    EXPECT_GT(Jumper().transform().position().y, 9.8f) << "still standing on the second row";
    // Two landings had brought the progress to 2/12, and the loss sets it back to zero.
    EXPECT_FLOAT_EQ(Me().progress, 0.0f);
    EXPECT_EQ(bus.Lines(LanguageSetting::GetString("Common_Fail_You")), 1);
    engine.StepSeconds(2.0f);  // after a time-out the loss screen waits 1.5 s ("Time's up!")
    EXPECT_TRUE(Hud().failedPanel->activeSelf());
    EXPECT_FALSE(Hud().winPanel->activeSelf());
}

}  // namespace
}  // namespace glass_bridge_test
