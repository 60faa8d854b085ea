/*
 * Plays the home screen through its buttons: paging, choosing a mode, and starting a single match
 * or the season. The home takes its page and season position from UserDataController when it
 * loads, so tests store those values before LoadHome. Presses then change MainUIController, whose
 * public fields are compared with what is on screen and what was stored. Scenes that come in are
 * noted in loads, which shows whether a start led anywhere.
 */
#include <algorithm>
#include <optional>

#include "platform/ui/image.h"
#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"
#include "shell_fixture.h"

namespace {

using HomePagesTest = ShellTest;

TEST_F(HomePagesTest, TheStoredPageIsRestoredAndOneOutOfRangeStartsOnTheFirst) {
    struct Case {
        int stored;
        int shown;
    };
    // Valid pages are 1 to 4. A value outside is not clamped to the nearest page: 7 gives page 1,
    // not 4. The corrected page is also written back, so the stored value is valid after the load.
    for (Case c : {Case{7, 1}, Case{3, 3}, Case{4, 4}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.stored);
        ko::Prefs::Close();
        UserDataController::SetHomePageIndex(c.stored);
        MainUIController& home = LoadHome();
        EXPECT_EQ(home.pageIndex, c.shown);
        EXPECT_EQ(VisiblePage(), c.shown);
        EXPECT_EQ(UserDataController::GetHomePageIndex(), c.shown);
        // Pages count from 1 and pageImages from 0, hence the page - 1. One dot has the "on"
        // colour and the others the "off" colour.
        for (int page = 1; page <= MainUIController::MAX_PAGE; ++page)
            EXPECT_EQ(home.pageImages[page - 1]->color, page == c.shown ? home.pageDotOn : home.pageDotOff)
                << page;
    }
}

TEST_F(HomePagesTest, PagingWrapsAroundAndOnlyTheSeasonPageIsSeasonMode) {
    MainUIController& home = LoadHome();
    ASSERT_EQ(VisiblePage(), 1);
    EXPECT_TRUE(home.isSeasonMode);

    struct Step {
        const char* button;
        int page;
        bool season;
        int preselected;  // the mode a single-mode page chooses first
    };
    // Left from page 1 wraps to 4 and right from 4 wraps to 1, each tried twice. Pages 2, 3 and 4
    // preselect their first mode, 1, 5 or 9, whichever side they are entered from.
    const Step steps[] = {
        {home_driver::kPageLeft, 4, false, 9},  {home_driver::kPageRight, 1, true, 0},
        {home_driver::kPageRight, 2, false, 1}, {home_driver::kPageRight, 3, false, 5},
        {home_driver::kPageRight, 4, false, 9}, {home_driver::kPageRight, 1, true, 0},
        {home_driver::kPageLeft, 4, false, 9},  {home_driver::kPageLeft, 3, false, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " to page " << step.page);
        Press(step.button);
        EXPECT_EQ(VisiblePage(), step.page);
        EXPECT_EQ(home.isSeasonMode, step.season);
        EXPECT_EQ(UserDataController::GetHomePageIndex(), step.page);
        // Zero marks the season page, which has no mode to preselect, so the choice is not checked
        // there.
        if (step.preselected) {
            EXPECT_EQ(home.chooseLevel, step.preselected);
            // activeInHierarchy is also false for a mark whose parent is hidden, so marks on the
            // pages out of view count as off.
            for (int mode = 1; mode <= 10; ++mode)
                EXPECT_EQ(home.chooseModeImages[mode - 1]->activeInHierarchy(), mode == step.preselected)
                    << mode;
        }
    }

    // The page is there again on the next visit.
    LoadHome(shell_content::kHomeSceneFromMatch);
    EXPECT_EQ(VisiblePage(), 3);
}

TEST_F(HomePagesTest, EachModePageOffersItsModesAndMarksTheChosenOne) {
    MainUIController& home = LoadHome();
    // One row for each page after the season page. The home opens on page 1, so the first press to
    // the right brings up modes 1 to 4, and the last page has just two tiles.
    const std::vector<std::vector<int>> pages = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10}};
    std::vector<int> offered;
    for (const auto& modes : pages) {
        Press(home_driver::kPageRight);
        for (int mode : modes) {
            SCOPED_TRACE(mode);
            Press(home_driver::ModeButton(static_cast<GameMode>(mode)));
            EXPECT_EQ(home.chooseLevel, mode);
            EXPECT_TRUE(home.chooseModeImages[mode - 1]->activeInHierarchy());
            offered.push_back(mode);
        }
        // Tiles of the other pages are not on screen.
        for (int other = 1; other <= 10; ++other) {
            if (std::find(modes.begin(), modes.end(), other) != modes.end()) continue;
            EXPECT_EQ(home_driver::FindButton(home_driver::ModeButton(static_cast<GameMode>(other))),
                      nullptr);
        }
    }
    // Together the pages offer each of the ten modes exactly once and in order.
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The time from the tap on start to the mode's scene coming in.
TEST_F(HomePagesTest, ASingleMatchWaitsOneToThreeSecondsBehindTheMatchmakingPanel) {
    std::vector<double> waits;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        StartEngine();
        loads.clear();
        // Seeded before the home loads and the start is pressed, so the six waits differ from each
        // other but are the same on each run.
        ko::Random::SetGlobalSeed(seed);
        UserDataController::SetHomePageIndex(2);
        LoadHome();
        Press(home_driver::ModeButton(GameMode::CrossRoad));
        Press(home_driver::kStart);
        // This is engine time, which moves with the stepped frames, so waits of seconds cost
        // little real time.
        double pressed = ko::Time::timeAsDouble();
        EXPECT_TRUE(Shown("MatchingPanel"));
        EXPECT_EQ(home_driver::FindButton(home_driver::kCancel), nullptr) << "no cancel while matching";

        // The 5 s limit lies well above the longest wait allowed below, so a load that never comes
        // fails the test instead of hanging it. The panel has to stay up on each frame until the
        // scene arrives.
        while (loads.empty() && ko::Time::timeAsDouble() - pressed < 5) {
            ASSERT_TRUE(Shown("MatchingPanel"));
            engine->StepFrames(1);
        }
        ASSERT_EQ(loads, std::vector<std::string>{"Mode2_CrossRoad"});
        EXPECT_EQ(ko::SceneManager::ActiveSceneName(), "Mode2_CrossRoad");
        EXPECT_EQ(MainUIController::Instance, nullptr) << "the mode's scene replaced the home";
        waits.push_back(ko::Time::timeAsDouble() - pressed);
    }
    // The scene takes a few frames to come in once its load starts.
    for (double wait : waits) {
        EXPECT_GE(wait, 1.0);
        EXPECT_LE(wait, 3.0 + 0.1);
    }
    // A fixed wait would give a spread of nearly zero. Six draws from a range of two seconds
    // should differ by more than 0.2 s.
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()),
              0.2)
        << "the wait is drawn at random";
}

TEST_F(HomePagesTest, TheSeasonPageStartsTheSeasonAtOnce) {
    LoadHome();
    ASSERT_EQ(VisiblePage(), 1);
    Press(home_driver::kStart);
    EXPECT_NE(SeasonModeDirector::Instance, nullptr) << "the season starts in the frame of the tap";
    EXPECT_TRUE(Shown("MatchingPanel"));
}

// Here only the red light and the marbles have scenes. Whatever has none, a single match or a
// season level (resumed at once, or started from the new season's showcase), the home stays
// and gets its cancel button back, and the player can try again.
TEST_F(HomePagesTest, AModeWithoutAScenePutsTheCancelButtonBack) {
    struct Case {
        const char* name;
        int page;
        std::optional<GameMode> mode;  // chosen on a single-mode page
        int season, lvInSeason;        // the saved season position
        bool showcase;                 // level 1: the showcase comes first
    };
    const Case cases[] = {
        {"single match", 2, GameMode::TugWar, 1, 1, false},
        {"season resumed", 1, std::nullopt, 1, 2, false},  // row 1, level 2: the candy
        {"new season", 1, std::nullopt, 2, 1, true},       // row 2, level 1: the candy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        loads.clear();
        UserDataController::SetHomePageIndex(c.page);
        UserDataController::SetSeasonId(c.season);
        // The level decides the way in: level 1 opens the showcase, which needs two more presses,
        // while a later level resumes directly. The single match ignores the season position, but
        // it must still be unchanged at the end.
        UserDataController::SetLvInSeason(c.lvInSeason);
        LoadHome();
        if (c.mode) Press(home_driver::ModeButton(*c.mode));
        // The second attempt shows that the first left nothing behind that blocks another start.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            Press(home_driver::kStart);
            ASSERT_TRUE(Shown("MatchingPanel"));
            if (c.showcase) {
                Press("RevealButton");
                engine->StepSeconds(1.5f);
                Press("StartButton");
            }
            // Longer than the longest matchmaking wait of 3 s, so the start has been tried and has
            // found no scene by the time of the checks.
            engine->StepSeconds(3.2f);
            EXPECT_TRUE(loads.empty());
            EXPECT_NE(MainUIController::Instance, nullptr) << "still home";
            EXPECT_FALSE(SeasonModeDirector::IsSeasonMode()) << "no season screens left over the home";
            // This button is hidden while matching, so pressing it here also shows that it came
            // back.
            Press(home_driver::kCancel);
            EXPECT_FALSE(Shown("MatchingPanel"));
        }
        // Neither a failed start nor the cancel may move the season on or back.
        EXPECT_EQ(UserDataController::GetLvInSeason(), c.lvInSeason) << "the season's place is kept";
    }
}

TEST_F(HomePagesTest, TheSeasonPageShowsTheSavedSeason) {
    // Three different values, so a label filled from the wrong one does not match.
    UserDataController::SetSeasonId(3);
    UserDataController::SetLvInSeason(4);
    UserDataController::SetAlivePlayerCount(57);
    LoadHome();
    engine->StepFrames(1);
    // Builds the expected text from the same language entries the screen uses, so the test does
    // not depend on the wording. For the level label it fills in 4 and 6: the saved level and the
    // number of levels in a season.
    auto text = [](const std::string& key, auto... args) {
        return ko::Format(LanguageSetting::GetString(key), args...);
    };
    EXPECT_NE(ko::ui::FindTextContaining(text("Common_Season", 3)), nullptr);
    EXPECT_NE(ko::ui::FindTextContaining(text("Season_LevelOf", 4, 6)), nullptr);
    EXPECT_NE(ko::ui::FindTextContaining(text("Season_Alive", 57)), nullptr);
}

}  // namespace
