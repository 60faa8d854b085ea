// What the player sees of the tug: both teams whole above the tapping panel wherever the rope
// stands, the panel's words for the bar's rule, the team bar following the rope, and the
// losers' edge once it is decided, with the panel gone from over it.
#include "core/localization/language_setting.h"
#include "modes/tug_war/tug_war_panel.h"
#include "modes/tug_war/tug_war_rule_cue.h"
#include "platform/render/camera.h"
#include "tug_war_fixture.h"

namespace tug_war_test {
namespace {

bool InPicture(ko::Vector3 v, float bottom) {
    return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > bottom && v.y < 0.95f;
}

TEST_F(TugWarTest, BothTeamsStayWholeInTheUpperHalfWhereverTheRopeStands) {
    Load();
    StepUntilStart();
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (float z : {0.0f, -3.5f, 3.5f}) {
        Stage().lineTrans->SetPosition({0, 0, z});
        Stage().desPos = {0, 0, z};
        engine.StepSeconds(1.5f);  // the rig has caught up; the rope moves a step at most
        for (PlayerTeam team : {PlayerTeam::One, PlayerTeam::Two}) {
            auto pullers = Team(team);
            ASSERT_EQ(pullers.size(), 15u);
            for (auto* puller : pullers)
                for (float height : {0.0f, 1.65f}) {
                    ko::Vector3 at = puller->transform().position() + ko::Vector3(0, height, 0);
                    EXPECT_TRUE(InPicture(camera->WorldToViewportPoint(at), 0.5f))
                        << "team " << static_cast<int>(team) << " at z " << at.z << ", rope at " << z;
                }
        }
    }
}

TEST_F(TugWarTest, ThePanelAsksForTheZoneAndSaysWhetherThePullCounts) {
    Load();
    StepUntilStart();
    engine.StepFrames(2);  // the panel shows with the start
    TugWarPanel* panel = GameUIController::Instance->ModePanelAs<TugWarPanel>();
    ASSERT_TRUE(panel && panel->barObj);
    ko::Transform* title = panel->barObj->transform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<ko::Text>()->text,
              LanguageSetting::GetString("Hud_TugWar_Rule"));
    auto* cue = panel->barObj->GetComponentInChildren<TugWarRuleCue>();
    ASSERT_NE(cue, nullptr);
    ASSERT_TRUE(cue->label);
    const std::string pulling = LanguageSetting::GetString(TugWarRuleCue::kPullingKey);
    const std::string slipping = LanguageSetting::GetString(TugWarRuleCue::kSlippingKey);
    EXPECT_NE(pulling, slipping);
    EXPECT_EQ(cue->label->text, slipping);  // the empty bar starts outside the window
    EventCenter::Broadcast(EGameEvent::eGameEvent_Mode4TW_EnterPerfectHitArea);
    EXPECT_EQ(cue->label->text, pulling);
    EventCenter::Broadcast(EGameEvent::eGameEvent_Mode4TW_ExitPerfectHitArea);
    EXPECT_EQ(cue->label->text, slipping);
}

TEST_F(TugWarTest, TheTeamBarEasesTowardTheRopesStanding) {
    Load();
    StepUntilStart();
    TugWarPanel& panel = *GameUIController::Instance->ModePanelAs<TugWarPanel>();
    Stage().lineTrans->SetPosition({0, 0, -3.0f});
    Stage().desPos = Stage().lineTrans->position();
    float before = panel.myTeamFill->fillAmount();
    engine.StepFrames(1);
    float goal = Stage().GetProgress();
    ASSERT_GT(goal, before + 0.05f) << "team One ahead";
    EXPECT_NEAR(panel.myTeamFill->fillAmount(), before + (goal - before) * 0.2f, 0.01f);
    engine.StepSeconds(1.0f);
    EXPECT_NEAR(panel.myTeamFill->fillAmount(), Stage().GetProgress(), 0.03f);
}

TEST_F(TugWarTest, AtTheDecisionTheCameraWatchesTheLosersEdge) {
    for (bool win : {true, false}) {
        Load();
        StepUntilStart();
        TugWarPanel& panel = *GameUIController::Instance->ModePanelAs<TugWarPanel>();
        float edge = win ? 2.0f : -2.0f;  // team Two's edge after a win, team One's after a loss
        Stage().lineTrans->SetPosition({0, 0, win ? -5.6f : 5.6f});
        Stage().desPos = Stage().lineTrans->position();
        engine.StepSeconds(1.0f);
        ASSERT_EQ(log->results, std::vector<bool>{win});
        // The tapping panel has faded away: nothing to tap, and the fall is seen whole.
        EXPECT_FALSE(panel.barObj->activeInHierarchy());
        ko::Camera* camera = ko::Camera::main();
        ASSERT_NE(camera, nullptr);
        for (float height : {-2.0f, 0.0f, 1.65f})  // the water below, the edge, a puller's head
            EXPECT_TRUE(InPicture(camera->WorldToViewportPoint({0, height, edge}), 0.3f))
                << (win ? "win" : "loss") << ", height " << height;
    }
}

}  // namespace
}  // namespace tug_war_test
