// The chat feed and the rank rows.
#include "hud_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "progression/season_mode_director.h"
#include "ui/chat_message_ui_item.h"
#include "ui/chat_ui_controller.h"
#include "ui/rank_ui_item.h"
#include "ui/text_fit.h"

namespace hud_test {
namespace {

// Goes through the event, as the game's own lines do, so whatever the controller does on receipt,
// such as trimming the feed, is part of the test.
void Say(const std::string& line) {
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg, ChatMessageArgs(line));
}

// Reads the stored messages, not the rows. The stored text and the shown text can differ, because
// a long line is shortened only for display.
std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& m : ChatUIController::Instance->chatMessageArgs) out.push_back(m.msgInfo);
    return out;
}

// The texts of the feed's rows in view, top to bottom.
std::vector<std::string> RowsInView() {
    ko::ScrollList& list = *ChatUIController::Instance->scrollRect;
    std::vector<std::string> out;
    // The list is asked for the indices in view first, as only those are sure to have a row to
    // read.
    for (int i : list.visibleIndices())
        out.push_back(list.RowForIndex(i)->GetComponent<ChatMessageUIItem>()->msg->text);
    return out;
}

TEST_F(HudTest, TheTwentyFirstLineDropsTheFirstAndTheNewestIsInView) {
    Scene(GameMode::CrossRoad);
    for (int i = 1; i <= 21; ++i) Say("line " + std::to_string(i));
    std::vector<std::string> expected;
    for (int i = 2; i <= 21; ++i) expected.push_back("line " + std::to_string(i));
    EXPECT_EQ(Lines(), expected);
    // The stored lines are up to date right after the broadcast, but the rows are read only after
    // a frame.
    engine.StepFrames(1);
    std::vector<std::string> rows = RowsInView();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "line 21");
    EXPECT_GE(rows.size(), 6u);  // a readable stretch of the feed, not one line

    ChatUIController::Instance->ClearMessage();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(HudTest, ChatLinesInSeasonModeAreNotKept) {
    // Season mode is entered before the scene is loaded, so the HUD finds it already on when it is
    // built.
    SeasonModeDirector::EnterSeasonMode();
    engine.StepFrames(1);
    ASSERT_TRUE(SeasonModeDirector::IsSeasonMode());
    Scene(GameMode::CrossRoad);
    Say("Ann joined the game");
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(ChatUIController::Instance->haveNewMsg);
    EXPECT_EQ(Alpha(hud->chatNode), 0.0f);  // the season bar takes the feed's place
    // The mode is left again, and a frame given for it, so that it does not stay on after this
    // test.
    SeasonModeDirector::Instance->ExitSeasonMode();
    engine.StepFrames(1);
}

TEST_F(HudTest, TheFeedStaysOpaqueFiveSecondsAfterTheLastLineThenFades) {
    Scene(GameMode::CrossRoad);
    ko::CanvasGroup& group = *ChatUIController::Instance->hideGroup;
    Say("first");
    engine.StepSeconds(3);
    Say("second");
    // The wait counts from the last line: this is 7.9 s after the first line but only 4.9 s after
    // the second, so the feed has not begun to fade.
    engine.StepSeconds(4.9f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    // The fade goes from 1 to 0.2 and is half done at 5.25 s, so alpha should be near 0.6. The
    // wide bounds show that it is moving without fixing the curve.
    engine.StepSeconds(0.35f);  // 5.25 s: half way down
    EXPECT_GT(group.alpha, 0.25f);
    EXPECT_LT(group.alpha, 0.95f);
    // Now 5.65 s after the last line, past the end of the fade. It stops at 0.2, so the feed never
    // vanishes altogether.
    engine.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(group.alpha, 0.2f);

    Say("third");  // comes back
    engine.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

// The row is put together by hand, without a scene, so it has just the parts that are set here.
// InitRankInfo writes through these pointers, so they have to be set before the first call.
TEST(RankRowTest, ColourPercentageAndBarFollowTheProgress) {
    ko::Engine engine;
    ko::GameObject& obj = ko::GameObject::Create("row");
    auto& row = obj.AddComponent<RankUIItem>();
    ko::GameObject& fill = ko::GameObject::Create("fill", &obj.transform());
    auto& rect = fill.AddComponent<ko::RectTransform>();
    // The height is given so that the later check can tell that the bar changes in width only.
    rect.sizeDelta = {0, 16};
    row.fillImage = &fill.AddComponent<ko::Image>();
    row.fillText = &ko::GameObject::Create("pct", &obj.transform()).AddComponent<ko::Text>();
    row.nameText = &ko::GameObject::Create("name", &obj.transform()).AddComponent<ko::Text>();
    row.rankIndex = &ko::GameObject::Create("rank", &obj.transform()).AddComponent<ko::Text>();
    row.rankIndex->text = "3";

    struct Case {
        float progress;
        const char* text;
        char colour;
    };
    // The cases sit on both sides of each limit: 0.3 is still red and 0.31 yellow, 0.7 still
    // yellow and 0.71 green. The limits themselves belong to the lower colour.
    for (Case c :
         {Case{0.0f, "0%", 'r'}, Case{0.05f, "5%", 'r'}, Case{0.3f, "30%", 'r'}, Case{0.31f, "31%", 'y'},
          Case{0.5f, "50%", 'y'}, Case{0.7f, "70%", 'y'}, Case{0.71f, "71%", 'g'}, Case{1.0f, "100%", 'g'}}) {
        SCOPED_TRACE(c.progress);
        row.InitRankInfo("Ann", c.progress);
        EXPECT_EQ(row.nameText->text, "Ann");
        EXPECT_EQ(row.rankIndex->text, "3");  // the list's place numbers are the scene's
        EXPECT_EQ(row.fillText->text, c.text);
        // A full bar is 270 wide: 0.3 gives 81 and 0.5 gives 135.
        EXPECT_FLOAT_EQ(rect.sizeDelta.x, c.progress * 270.0f);
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, 16.0f);
        ko::Color want = c.colour == 'r' ? row.red : c.colour == 'y' ? row.yellow : row.green;
        EXPECT_EQ(row.fillImage->color.r, want.r);
        EXPECT_EQ(row.fillImage->color.g, want.g);
    }

    row.InitMyRankInfo("You", 0.42f, 7);
    EXPECT_EQ(row.rankIndex->text, "7");
    EXPECT_EQ(row.nameText->text, "Ann");  // the own row's name belongs to the scene
    EXPECT_EQ(row.fillText->text, "42%");
    // Progress that is not a number is shown as 0%, so a bad quotient does not reach the text.
    row.InitRankInfo("Bob", std::nanf(""));
    EXPECT_EQ(row.fillText->text, "0%");
}

TEST_F(HudTest, TheRankListCountersAndOwnRowFollowTheSimulator) {
    Scene(GameMode::CrossBridge);
    StartMatch();
    EXPECT_TRUE(Shown(hud->rankNode));
    auto& infos = sim->PlayerInfos();
    // The rows name the field as they show, before the first ranking of the match comes.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(hud->rankInfos[i]->nameText->text, infos[i]->nickName) << "row " << i;
    infos[2]->state = PlayerProgressState::Win;
    infos[3]->state = PlayerProgressState::Lose;
    infos[4]->state = PlayerProgressState::Lose;
    infos[0]->progress = 0.8f;
    infos[0]->nickName = "Leader";
    EventCenter::Broadcast(EGameEvent::eGameEvent_RankInfoUpdate);
    engine.StepFrames(1);
    EXPECT_EQ(hud->rankInfos[0]->nameText->text, "Leader");
    EXPECT_EQ(hud->rankInfos[0]->fillText->text, "80%");
    EXPECT_EQ(hud->inGameNum->text, "27");
    EXPECT_EQ(hud->winNum->text, "1");
    EXPECT_EQ(hud->failNum->text, "2");

    // The eliminated in the top five carry the mark; the others not.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(hud->rankInfos[i]->eliminatedMark->activeSelf(), i == 3 || i == 4) << "row " << i;

    sim->MyPlayerInfo()->progress = 0.25f;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    EXPECT_EQ(hud->myRankInfo->fillText->text, "25%");
    EXPECT_EQ(hud->myRankInfo->rankIndex->text, std::to_string(sim->MyRank()));
    EXPECT_EQ(hud->myRankInfo->nameText->text, "You");

    // A ranking that moves the player moves the own row's place with the list's.
    sim->MyPlayerInfo()->progress = 0.95f;  // the own row not told
    int before = sim->MyRank();
    sim->SortPlayerRank();  // the one already through goes first
    int after = sim->MyRank();
    ASSERT_NE(after, before);
    ASSERT_LE(after, 5);
    EXPECT_EQ(hud->rankInfos[size_t(after - 1)]->fillText->text, "95%");
    EXPECT_EQ(hud->myRankInfo->rankIndex->text, std::to_string(after));
    sim->MyPlayerInfo()->progress = 0.25f;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);

    // The own row's name is the literal "You", not a translation, also after a change of language.
    LanguageSetting::SetLanguageAndRefresh(Localize::Japanese);
    engine.StepFrames(1);
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    EXPECT_EQ(hud->myRankInfo->nameText->text, "You");
    // In the list the local player's row shows the same figure the moment the own row does.
    int place = sim->MyRank();
    ASSERT_GE(place, 1);
    if (place <= 5) {
        EXPECT_EQ(hud->rankInfos[size_t(place - 1)]->fillText->text, "25%");
    }
}

TEST_F(HudTest, LongNamesAndChatLinesEndInDotsInsideTheirPanel) {
    Scene(GameMode::CrossRoad);
    engine.StepFrames(1);
    RankUIItem& row = *hud->rankInfos[0];
    struct Case {
        std::string name;
        bool cut;
    };
    for (const Case& c :
         {Case{"Ann", false}, Case{"MisterWaffleTheThird", true}, Case{"ゆっくりまったりさん", true}}) {
        SCOPED_TRACE(c.name);
        row.InitRankInfo(c.name, 0.5f);
        const std::string& shown = row.nameText->text;
        float width = row.nameText->GetComponent<ko::RectTransform>()->size().x;
        // Measured with the row's own font size and weight, since the same name can fit in one
        // style and be too wide in another.
        EXPECT_LE(text_fit::Width(shown, row.nameText->fontSize, row.nameText->bold), width);
        if (c.cut) {
            // The ellipsis is a single character but three bytes in UTF-8, so the last three bytes
            // are compared and the same three are cut off below.
            EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
            // Searching backwards from position 0 can only match at the very start, so a result of
            // 0 means that what is shown is a true beginning of the name.
            EXPECT_EQ(c.name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "the name's own start";
        } else {
            EXPECT_EQ(shown, c.name);
        }
    }
    // Cyrillic letters take two bytes each, so this line also tests the shortening on text whose
    // byte count is well above its number of characters.
    Say("Игрок OneMoreRoundOneMoreRound вошёл в игру и сразу выбыл из неё");
    engine.StepFrames(1);
    std::vector<std::string> rows = RowsInView();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().substr(rows.back().size() - 3), "\u2026");
    EXPECT_EQ(Lines().back(), "Игрок OneMoreRoundOneMoreRound вошёл в игру и сразу выбыл из неё")
        << "kept whole";
}

// A mode panel that reads the stage's progress, as the candy's does, while `progress` is set.
class StageReadingPanel : public HudModePanel {
public:
    std::optional<float> progress;
    void OnMatchStart(GameUIController& /*hud*/) override {}
    std::optional<float> StageProgress() const override { return progress; }
};

TEST_F(HudTest, TheOwnRowShowsTheStagesProgressWhereTheRowAsksWhileTheStageCanTell) {
    Scene(GameMode::CandyChallenge);
    ASSERT_TRUE(ModeTable::Find(GameMode::CandyChallenge)->hud.stageProgress);
    auto& panel = hud->gameObject().AddComponent<StageReadingPanel>();
    hud->modePanel = &panel;
    StartMatch();
    sim->MyPlayerInfo()->progress = 0.9f;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    EXPECT_EQ(hud->myRankInfo->fillText->text, "0%");  // no stage reading: nothing done
    {
        float& candyProgress = panel.progress.emplace(0.35f);
        EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
        EXPECT_EQ(hud->myRankInfo->fillText->text, "35%");
        EXPECT_FLOAT_EQ(sim->MyPlayerInfo()->progress, 0.35f);  // reported to the simulator
        candyProgress = 0.6f;
        hud->ShowResultUI(false);  // the final progress and the loss go with the result
        EXPECT_FLOAT_EQ(sim->MyPlayerInfo()->progress, 0.6f);
        EXPECT_EQ(sim->MyPlayerInfo()->state, PlayerProgressState::Lose);
        candyProgress = 0.8f;
        EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
        EXPECT_FLOAT_EQ(sim->MyPlayerInfo()->progress, 0.6f);  // nothing reported after the result
        EXPECT_EQ(hud->myRankInfo->fillText->text, "80%");
    }
}

}  // namespace
}  // namespace hud_test
