// What the player sees of the tug: both teams filling the picture and the player above the
// tapping panel wherever the rope stands, the panel's words for the bar's rule, the team bar
// following the rope, and the losers' edge once it is decided, with the panel gone from over it.
#include <algorithm>
#include <string>

#include "core/localization/language_setting.h"
#include "modes/tug_war/tug_war_events.h"
#include "modes/tug_war/tug_war_panel.h"
#include "modes/tug_war/tug_war_rule_cue.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "tug_war_fixture.h"
#include "ui/game_ui_controller.h"

namespace tug_war_test {
namespace {

bool InPicture(ko::Vector3 v, float bottom) {
    return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > bottom && v.y < 0.95f;
}

// Where the tapping bar's top edge sits, in viewport units.
float BarTop() {
    TugWarPanel* panel =
        GameUIController::Instance ? GameUIController::Instance->ModePanelAs<TugWarPanel>() : nullptr;
    ko::GameObject* bar = panel ? panel->barObj.get() : nullptr;
    if (!bar) return 0;
    ko::Rect r = bar->GetComponent<ko::RectTransform>()->screenRect();
    return (r.y + r.height) / 1920.0f;
}

TEST_F(TugWarTest, BothTeamsFillThePictureAndThePlayerStaysAboveTheBarWhereverTheRopeStands) {
    Load();
    StepUntilStart();
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    TugWarCharacterLogic* player = nullptr;
    for (auto* puller : Team(PlayerTeam::One))
        if (puller->playerInfo->isMine) player = puller;
    ASSERT_NE(player, nullptr);
    auto view = [&](TugWarCharacterLogic* puller, float height) {
        return camera->WorldToViewportPoint(puller->transform().position() + ko::Vector3(0, height, 0));
    };
    // The player's seat in front, and in the last row, which draws the view back.
    const float frontSeat = player->transform().localPosition().z;
    for (float seatZ : {frontSeat, -16.4f}) {
        ko::Vector3 seat = player->transform().localPosition();
        player->transform().SetLocalPosition({seat.x, seat.y, seatZ});
        for (float z : {0.0f, -4.4f, 4.4f}) {
            Stage().lineTrans->SetPosition({0, 0, z});
            Stage().desPos = {0, 0, z};
            engine.StepSeconds(1.5f);  // the rig has caught up; the rope moves a step at most, short of a win
            const std::string where = "rope at " + std::to_string(z) + ", player at " + std::to_string(seatZ);
            // The other team whole in the upper half.
            for (auto* puller : Team(PlayerTeam::Two))
                for (float height : {0.0f, 1.65f})
                    EXPECT_TRUE(InPicture(view(puller, height), 0.5f)) << "team Two, " << where;
            // The player's team from the gap down to the screen's foot, its front rows and the
            // player whole above the bar.
            float top = BarTop();
            ASSERT_GT(top, 0.1f);
            int aboveBar = 0;
            for (auto* puller : Team(PlayerTeam::One)) {
                EXPECT_TRUE(InPicture(view(puller, 1.65f), 0.0f)) << "team One, " << where;
                if (view(puller, 0).y > top) ++aboveBar;
            }
            EXPECT_GE(aboveBar, 10) << where;
            EXPECT_GT(view(player, 0).y, top) << where;
            EXPECT_TRUE(InPicture(view(player, 1.65f), top)) << where;
            // Big enough to read: the nearest puller over a fourteenth of the screen tall, the
            // farthest of the other team not a speck.
            float tallest = 0, smallest = 1;
            for (auto* puller : Team(PlayerTeam::One))
                tallest = std::max(tallest, view(puller, 1.65f).y - view(puller, 0).y);
            for (auto* puller : Team(PlayerTeam::Two))
                smallest = std::min(smallest, view(puller, 1.65f).y - view(puller, 0).y);
            EXPECT_GT(tallest, 0.07f) << where;
            EXPECT_GT(smallest, 0.025f) << where;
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
    EventCenter::Broadcast(eGameEvent_Mode4TW_EnterPerfectHitArea);
    EXPECT_EQ(cue->label->text, pulling);
    EventCenter::Broadcast(eGameEvent_Mode4TW_ExitPerfectHitArea);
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
