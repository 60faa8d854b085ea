/*
 * Plays a set number of matches, loads the home and counts the review requests that follow. Only a
 * play count of exactly two brings one, a short delay after the home appears, and the stored flag
 * is written before that. The prompt's own dialog covers the home until it is closed.
 */
#include "platform/ui/ui_testing.h"
#include "shell_fixture.h"

namespace {

using RatingTest = ShellTest;

TEST_F(RatingTest, TheReviewIsRequestedOnceAfterTheSecondMatch) {
    struct Case {
        int played;
        int requests;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.played);
        // Drops the previous case's store; otherwise the matches would add up and the third case
        // would stand at 0 + 1 + 2 = 3.
        ko::Prefs::Close();
        ko::ReviewManager::ResetCounts();
        PlayMatches(c.played);
        LoadHome();
        engine->StepSeconds(0.5f);
        EXPECT_EQ(ko::ReviewManager::RequestCount(), c.requests);
        EXPECT_EQ(ko::ReviewManager::LaunchCount(), c.requests) << "a request that succeeds is launched";
        EXPECT_EQ(UserDataController::IsRatingRequested(), c.requests > 0);

        // Coming home again with the same count asks nothing more.
        LoadHome(shell_content::kHomeSceneFromMatch);
        engine->StepSeconds(0.5f);
        EXPECT_EQ(ko::ReviewManager::RequestCount(), c.requests);
    }
}

TEST_F(RatingTest, TheFlagIsStoredBeforeThePromptAppears) {
    PlayMatches(2);
    LoadHome();
    // Durable already in the frame the home came in, before the 0.1 s delay is over.
    EXPECT_TRUE(UserDataController::IsRatingRequested());
    // The flag has to be on disk, not just set, while the request count is still 0.
    EXPECT_FALSE(ko::Prefs::Get().HasPendingWrites());
    EXPECT_EQ(ko::ReviewManager::RequestCount(), 0);
    engine->StepSeconds(0.15f);
    EXPECT_EQ(ko::ReviewManager::RequestCount(), 1);
}

TEST_F(RatingTest, TheDesktopDialogSpeaksThePlayersLanguageAndCloses) {
    ko::ReviewManager::SetDialogOverride(true);
    PlayMatches(2);
    LoadHome();
    engine->StepSeconds(0.2f);
    ASSERT_NE(ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Rate_Title")), nullptr);
    ASSERT_NE(ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Rate_Text")), nullptr);
    // True means only that the button was there to tap; the dialog above it gets the tap, so the
    // panel stays shut.
    ASSERT_TRUE(TryPress(home_driver::kStart));
    EXPECT_FALSE(Shown("MatchingPanel")) << "the dialog takes the taps meant for the home";
    ASSERT_NE(ko::ui::FindButtonByLabel(LanguageSetting::GetString("Home_Rate_Yes")), nullptr);

    Press(ko::ReviewManager::kLaterButtonName);
    engine->StepFrames(1);
    EXPECT_EQ(ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Rate_Title")), nullptr);
    Press(home_driver::kStart);
    EXPECT_TRUE(Shown("MatchingPanel"));
    EXPECT_FALSE(MainUIController::Instance->_playReviewInfo.has_value()) << "forgotten once the flow ends";
}

}  // namespace
