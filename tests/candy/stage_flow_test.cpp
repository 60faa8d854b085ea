// The stage flow: which candy a match plays and how long it lasts, and the choice that
// only a tap on a covered candy after the camera has settled makes.
#include <set>

#include "candy_fixture.h"
#include "core/user_data_controller.h"
#include "platform/ui/ui_testing.h"

namespace candy_test {
namespace {

TEST(CandyDifficulty, EachLevelPlaysAtItsFactor) {
    struct Case {
        int lv;
        float factor;
    };
    for (Case c : {Case{1, 1.5f}, Case{8, 1.5f}, Case{13, 1.5f}, Case{5, 2.0f}, Case{12, 2.0f},
                   Case{14, 1.0f}, Case{0, 1.0f}}) {
        SCOPED_TRACE(c.lv);
        EXPECT_FLOAT_EQ(CandyStageManager::GetDifficulty(c.lv), c.factor);
    }
}

class StageFlowTest : public CandyTest {};

TEST_F(StageFlowTest, NewcomersGetTheEasyCandiesAndVeteransAnyOfTheThirteen) {
    Load(3);
    std::set<int> newcomer, veteran;
    for (int i = 0; i < 30; ++i) {
        Stage().LoadStage();
        newcomer.insert(Stage().startLv);
    }
    for (int i = 0; i < 10; ++i) UserDataController::SetPlayCount();
    for (int i = 0; i < 150; ++i) {
        Stage().LoadStage();
        veteran.insert(Stage().startLv);
    }
    EXPECT_EQ(newcomer, (std::set<int>{1, 2, 8}));
    EXPECT_EQ(veteran.size(), 13u);
    EXPECT_EQ(*veteran.begin(), 1);
    EXPECT_EQ(*veteran.rbegin(), 13);
    // The match lasts the level's factor times the mode's minute.
    EXPECT_FLOAT_EQ(FakePlayerManager::Instance->ModeTimeCount(),
                    60.0f * CandyStageManager::GetDifficulty(Stage().startLv));
}

TEST_F(StageFlowTest, ATapOnACandyWhileTheCameraStillMovesIsIgnoredAndOneAfterwardsPicksIt) {
    Load(2);
    StepUntil(
        [] {
            return FakePlayerManager::Instance &&
                   FakePlayerManager::Instance->gameState == FakeGameState::Running;
        },
        30);
    engine.StepFrames(2);  // the camera is on its way to the overview
    ASSERT_FALSE(Stage().chooseCandy);
    ko::Camera* camera = ko::Camera::main();
    auto curtainOnScreen = [&] {
        ko::Vector3 s =
            camera->WorldToScreenPoint(Stage().curtanTrans2->position() + ko::Vector3(0, 0.14f, 0));
        return ko::Vector2(s.x, s.y);
    };
    ko::ui::QueueTap(curtainOnScreen(), 4);
    engine.StepFrames(2);
    EXPECT_FALSE(Stage().candyCameraPos);

    StepUntil([&] { return Stage().chooseCandy; }, 2);
    ko::ui::QueueTap(curtainOnScreen(), 4);
    engine.StepFrames(2);
    EXPECT_FALSE(Stage().chooseCandy);
    EXPECT_EQ(Stage().candyCameraPos, Stage().cakeCameraPos2);
    EXPECT_EQ(Stage().curtanTrans, Stage().curtanTrans2);
    // The camera arrives, the candy is built, the curtain slides away and the needle shows.
    StepUntil([&] { return Stage().needleObj->activeInHierarchy(); }, 3);
    EXPECT_TRUE(Stage().isGaming);
    EXPECT_FALSE(Stage().curtanTrans2->gameObject().activeSelf());
    EXPECT_EQ(Judge().gameState, GameState::GameRunning);
}

}  // namespace
}  // namespace candy_test
