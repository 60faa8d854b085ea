// The secret message's HUD panel: shown at the start in the ranking's place, its meter and
// percentage following the stage's progress until the match ends.
#include "modes/secret_message/secret_message_panel.h"
#include "secret_message_fixture.h"

namespace secret_message_test {
namespace {

TEST_F(SecretMessageTest, TheMeterShowsTheStageProgressUntilTheEnd) {
    LoadAndStart();
    engine.StepFrames(1);
    GameUIController& hud = *GameUIController::Instance;
    SecretMessagePanel* panel = hud.ModePanelAs<SecretMessagePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->seccretMsgNode->activeInHierarchy());
    for (const auto& node : hud.tugWarHideNode) EXPECT_FALSE(node && node->activeInHierarchy());
    for (auto [p, text] : {std::pair{0.07f, "7%"}, {0.5f, "50%"}, {1.0f, "100%"}}) {
        Stage().chatProgress = p;
        engine.StepFrames(1);
        EXPECT_EQ(panel->seccretMsgProgress->text, text);
        EXPECT_FLOAT_EQ(panel->seccretImage->fillAmount(), p);
    }
    hud.ShowResultUI(false);
    Stage().chatProgress = 0.2f;
    engine.StepFrames(1);
    EXPECT_EQ(panel->seccretMsgProgress->text, "100%") << "the meter holds at the end";
}

}  // namespace
}  // namespace secret_message_test
