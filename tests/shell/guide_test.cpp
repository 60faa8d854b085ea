#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"
#include "shell_fixture.h"

namespace {

using GuideTest = ShellTest;

// Which step marker the player sees; 0 for none.
int ShownStep() {
    int shown = 0;
    for (int step = 1; step <= 4; ++step) {
        if (!ShellTest::Shown(("GuideStep" + std::to_string(step)).c_str())) continue;
        if (shown) return -1;
        shown = step;
    }
    return shown;
}

TEST_F(GuideTest, TheFirstLaunchGuideWalksThePlayerIntoTheFirstMatch) {
    LoadHome();
    ASSERT_TRUE(Shown("Guide"));
    EXPECT_EQ(ShownStep(), 1);  // at the page arrow

    Press(home_driver::kStart);  // not what the step asks for: the season starts, the guide waits
    EXPECT_EQ(ShownStep(), 0) << "put away while the season's players are found";
    ASSERT_NE(SeasonModeDirector::Instance, nullptr);
    SeasonModeDirector::Instance->ExitSeasonMode();  // as the match screen's way home does
    LoadHome(shell_content::kHomeSceneFromMatch);
    ASSERT_EQ(ShownStep(), 1);

    Press(home_driver::kPageRight);
    EXPECT_EQ(ShownStep(), 2);  // at the mode tiles
    Press(home_driver::kPageRight);
    EXPECT_EQ(ShownStep(), 2) << "more paging keeps the step";
    Press(home_driver::ModeButton(GameMode::MarbleWall));
    EXPECT_EQ(ShownStep(), 3);  // at the start button
    Press(home_driver::kStart);
    EXPECT_EQ(ShownStep(), 4);  // around the matchmaking card

    engine->StepSeconds(3.1f);  // the marble wall has no scene here: the home stays
    EXPECT_EQ(ShownStep(), 0) << "the match began";
    EXPECT_FALSE(Shown("Guide")) << "no bubble over the matchmaking card";
    Press(home_driver::kCancel);
    EXPECT_TRUE(Shown("Guide")) << "back on the page once the card is closed";
}

TEST_F(GuideTest, ATapOnABubblePutsItAwayAndTheNextStepStillComes) {
    LoadHome();
    ASSERT_EQ(ShownStep(), 1);
    ko::Transform* bubble = ko::GameObject::Find("GuideStep1")->transform().Find("Bob/Bubble");
    ASSERT_NE(bubble, nullptr);
    ko::ui::QueueTap(ko::ui::ScreenCenter(*bubble->gameObject().GetComponent<ko::Button>()));
    engine->StepFrames(2);
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_FALSE(MainUIController::Instance->matchingNode->activeSelf()) << "the tap went to the bubble only";
    Press(home_driver::kPageRight);
    EXPECT_EQ(ShownStep(), 2);
}

TEST_F(GuideTest, OnlyANewPlayerSeesTheGuide) {
    struct Case {
        int played;
        int lv;
        bool guide;
    };
    for (Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{0, 2, false}, Case{5, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.played << " played, level " << c.lv);
        ko::Prefs::Close();
        PlayMatches(c.played);
        UserDataController::SetLv(c.lv);
        LoadHome();
        EXPECT_EQ(Shown("Guide"), c.guide);
        // Its markers never show without it.
        Press(home_driver::kPageRight);
        Press(home_driver::ModeButton(GameMode::CandyChallenge));
        EXPECT_EQ(ShownStep() != 0, c.guide);
    }
}

}  // namespace
