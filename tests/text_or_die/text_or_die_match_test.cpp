// The quiz played through its scene: the question, a right answer, a wrong one, no answer,
// and the built-in bot.
#include <algorithm>
#include <set>
#include <string>

#include "modes/text_or_die/text_or_die_autoplay.h"
#include "platform/engine/format.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "text_or_die_fixture.h"

namespace text_or_die_test {
namespace {

TEST_F(TextOrDieTest, TheSceneSeatsEveryContestantOnAPlatformInView) {
    LoadQuiz();
    ASSERT_NE(FakePlayerManager::Instance, nullptr);
    EXPECT_EQ(FakePlayerManager::Instance->mode, GameMode::TextOrDie);
    EXPECT_EQ(ko::GameObject::FindObjectsOfType<FakePlayerManager>().size(), 1u);
    StepUntil([&] { return probe->startTime >= 0; });

    TextOrDieStageManager& stage = Stage();
    ASSERT_TRUE(stage.playLogic);
    ko::GameObject& mine = stage.playLogic->gameObject();
    EXPECT_EQ(mine.name, "Character_0_You");
    EXPECT_EQ(mine.transform().parent(), stage.platforms[0].get());
    ASSERT_EQ(stage.fackLogics.size(), 19u);
    std::set<ko::Transform*> seats;
    for (auto& fake : stage.fackLogics) {
        ASSERT_TRUE(fake);
        ASSERT_NE(fake->info(), nullptr);
        EXPECT_FALSE(fake->info()->isMine);
        EXPECT_EQ(fake->gameObject().name,
                  ko::Format("Character_{0}_{1}", fake->info()->id, fake->info()->nickName));
        EXPECT_TRUE(fake->fakeAnimator);
        seats.insert(fake->transform().parent());
    }
    EXPECT_EQ(seats.size(), 19u);  // one platform each
    for (auto* point : {&stage.cameraInitPoint, &stage.cameraWaitingPoint, &stage.cameraGameStartPoint,
                        &stage.cameraVictroyShowPoint})
        EXPECT_TRUE(*point);
    // Every contestant can be seen from the quiz view: on the screen, above the quiz card.
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    StepUntil([&] { return Stage().IsQuestionUp(); });
    engine.StepSeconds(0.5f);
    auto* card =
        Stage().quizPanel->headerText->transform().parent()->gameObject().GetComponent<ko::RectTransform>();
    ASSERT_NE(card, nullptr);
    ko::Rect cardRect = card->screenRect();
    float cardTop = (cardRect.y + cardRect.height) / 1920.0f;  // as a share of the screen's height
    for (auto& platform : stage.platforms) {
        for (float height : {0.0f, 1.7f}) {  // feet and head
            ko::Vector3 v = camera->WorldToViewportPoint(platform->position() + ko::Vector3(0, height, 0));
            EXPECT_GT(v.z, 0);
            EXPECT_TRUE(v.x > 0.05f && v.x < 0.95f && v.y < 0.95f) << platform->gameObject().name;
            EXPECT_GT(v.y, cardTop) << platform->gameObject().name;
        }
    }
}

TEST_F(TextOrDieTest, TheFirstQuestionComesUpASecondAfterTheStartWithItsTimerAndAnswers) {
    LoadQuiz();
    StepUntil([&] { return probe->startTime >= 0; });
    // The quiz's tip, from the HUD's table of modes; the quiz card explains the rest.
    EXPECT_EQ(GameUIController::Instance->modeTipsText->text, LanguageSetting::GetString("Mode_Tips_12"));
    engine.StepSeconds(0.9f);
    EXPECT_FALSE(Stage().IsQuestionUp());
    StepUntilQuestion();
    EXPECT_NEAR(ko::Time::timeAsDouble() - probe->startTime, 1.0, 0.05);

    const QuizQuestion& q = Stage().question();
    ASSERT_GE(q.number, 1);
    ASSERT_LE(q.number, QuizQuestion::kCount);
    std::string key = "Quiz_Q_" + std::to_string(q.number);
    EXPECT_EQ(q.text, LanguageSetting::GetString(key));
    TextOrDieQuizPanel& panel = *Stage().quizPanel;
    EXPECT_EQ(panel.questionText->text, q.text);
    EXPECT_EQ(panel.headerText->text, "Question 1/5");  // the place in the round
    EXPECT_EQ(panel.statusText->text, "The water is rising!");
    int right = Stage().rightSide();
    EXPECT_EQ(panel.answerTexts[size_t(right)]->text, LanguageSetting::GetString(key + "_A"));
    EXPECT_EQ(panel.answerTexts[size_t(1 - right)]->text, LanguageSetting::GetString(key + "_B"));
    EXPECT_TRUE(panel.answerButtons[0]->IsInteractable());
    EXPECT_TRUE(panel.answerButtons[1]->IsInteractable());
    // The card is on the screen, in its lower part, and nothing of the HUD covers the buttons.
    for (auto& button : panel.answerButtons) {
        ko::Vector2 centre = ko::ui::ScreenCenter(*button);
        EXPECT_LT(centre.y, 1920 / 2.0f);
        ko::Graphic* top = engine.GetSystem<ko::UiSystem>().Raycast(centre);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->gameObject().transform().IsChildOf(button->transform())) << top->gameObject().name;
    }
    // The timer drains with the answer time: full, then the seconds left.
    EXPECT_EQ(panel.timerText->text, "7");
    engine.StepSeconds(3.0f);
    EXPECT_NEAR(panel.timerFill->fillAmount(), 4.0f / 7.0f, 0.02f);
    EXPECT_EQ(panel.timerText->text, "4");
    EXPECT_NEAR(Stage().AnswerTimeLeft(), 4.0f, 0.05f);
}

TEST_F(TextOrDieTest, FiveRightAnswersWinTheRoundAndTheRowsShowItsProgress) {
    LoadQuiz();
    StepUntilQuestion();
    PlayerInfo* mine = FakePlayerManager::Instance->MyPlayerInfo();
    ASSERT_NE(mine, nullptr);
    GameUIController& hud = *GameUIController::Instance;
    std::set<int> asked;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        StepUntilQuestion();
        EXPECT_EQ(Stage().quizPanel->headerText->text, ko::Format("Question {0}/5", n));
        asked.insert(Stage().question().number);
        Answer(true);
        EXPECT_EQ(Stage().quizPanel->verdictText->text, "Correct!");
        EXPECT_TRUE(Shown(Stage().quizPanel->verdictText->gameObject()));
        EXPECT_FLOAT_EQ(mine->progress, static_cast<float>(n) / 5);
        // The own row and the local player's row in the list show the same figure.
        std::string percent = std::to_string(20 * n) + "%";
        EXPECT_EQ(hud.myRankInfo->fillText->text, percent);
        int place = FakePlayerManager::Instance->MyRank();
        if (place <= 5) {
            EXPECT_EQ(hud.rankInfos[size_t(place - 1)]->fillText->text, percent);
        }
        if (n < 5) {
            EXPECT_TRUE(probe->results.empty()) << "the round goes on";
            EXPECT_EQ(mine->state, PlayerProgressState::InChallenge);
            // Everybody still in play has answered too.
            for (PlayerInfo* info : FakePlayerManager::Instance->PlayerInfos()) {
                if (info->state == PlayerProgressState::InChallenge) {
                    EXPECT_FLOAT_EQ(info->progress, static_cast<float>(n) / 5) << info->nickName;
                }
            }
        }
    }
    EXPECT_EQ(asked.size(), 5u) << "no question twice in a round";
    EXPECT_EQ(probe->results, std::vector<bool>{true});
    EXPECT_EQ(mine->state, PlayerProgressState::Win);
    for (PlayerInfo* info : FakePlayerManager::Instance->PlayerInfos())
        EXPECT_NE(info->state, PlayerProgressState::InChallenge) << info->nickName;

    engine.StepSeconds(3.0f);
    EXPECT_TRUE(Shown(hud.winPanel));
    EXPECT_FALSE(Shown(hud.failedPanel));
    // Each figure shows its record: a cheer for a survivor, the water for the others. Over
    // five questions some of a field of 19 get one wrong.
    std::set<TextOrDieFakePlayerLogic::Shown> shown;
    for (auto& fake : Stage().fackLogics) {
        auto expected = fake->info()->state == PlayerProgressState::Win
                            ? TextOrDieFakePlayerLogic::Shown::Cheering
                            : TextOrDieFakePlayerLogic::Shown::Swept;
        EXPECT_EQ(fake->shown(), expected) << fake->info()->nickName;
        shown.insert(fake->shown());
    }
    EXPECT_EQ(shown.size(), 2u);

    // A second tap, a second answer and the simulator's time-out change nothing.
    TapAnswer(1 - Stage().rightSide());
    Stage().QuestionAnswering(false);
    StepUntil([&] { return probe->timeOverTime >= 0; });
    engine.StepSeconds(1);
    EXPECT_EQ(probe->results, std::vector<bool>{true});
    EXPECT_EQ(mine->state, PlayerProgressState::Win);
    EXPECT_TRUE(Shown(hud.winPanel));
}

TEST_F(TextOrDieTest, AWrongAnswerMidRoundSinksThePlatformAndLosesAtOnce) {
    LoadQuiz();
    Answer(true);
    StepUntilQuestion();
    ko::Transform& platform = *Stage().platforms[0];
    float top = platform.position().y;
    double tappedAt = ko::Time::timeAsDouble();
    Answer(false);

    ASSERT_EQ(probe->results, std::vector<bool>{false});
    EXPECT_LT(probe->resultTimes[0] - tappedAt, 0.05);
    EXPECT_EQ(FakePlayerManager::Instance->MyPlayerInfo()->state, PlayerProgressState::Lose);
    EXPECT_FLOAT_EQ(FakePlayerManager::Instance->MyPlayerInfo()->progress, 0.2f);
    // "Wrong!" stamped in red on the card.
    TextOrDieQuizPanel& panel = *Stage().quizPanel;
    EXPECT_EQ(panel.verdictText->text, "Wrong!");
    EXPECT_EQ(panel.verdictText->color, panel.wrongColor);
    EXPECT_FALSE(Shown(panel.questionText->gameObject()));
    engine.StepSeconds(1.0f);
    EXPECT_LT(platform.position().y, Stage().WaterHeight() - 1.0f);  // under water with the figure on it
    EXPECT_LT(Stage().playLogic->transform().position().y, top - 3.0f);
    GameUIController& hud = *GameUIController::Instance;
    EXPECT_TRUE(Shown(hud.failedPanel));
    EXPECT_EQ(hud.failCauseText->text, "Wrong answer");

    TapAnswer(Stage().rightSide());  // too late to change one's mind
    StepUntil([&] { return probe->timeOverTime >= 0; });
    engine.StepSeconds(1);
    EXPECT_EQ(probe->results, std::vector<bool>{false});
    EXPECT_FALSE(Shown(hud.winPanel));
}

TEST_F(TextOrDieTest, WhenTheAnswerTimerRunsOutTheWaterTakesThePlayer) {
    LoadQuiz();
    StepUntilQuestion();
    double shownAt = ko::Time::timeAsDouble();
    float startHeight = Stage().WaterHeight();
    engine.StepSeconds(Stage().answerSeconds / 2);
    EXPECT_GT(Stage().WaterHeight(), startHeight + 0.1f);  // rising with the timer
    StepUntil([&] { return !probe->results.empty(); });
    EXPECT_NEAR(ko::Time::timeAsDouble() - shownAt, Stage().answerSeconds, 0.05);
    ASSERT_EQ(probe->results, std::vector<bool>{false});
    EXPECT_FALSE(Stage().IsQuestionUp());
    EXPECT_EQ(Stage().quizPanel->verdictText->text, "Too slow!");
    EXPECT_EQ(FakePlayerManager::Instance->MyPlayerInfo()->state, PlayerProgressState::Lose);

    // A tap on the right answer now comes too late.
    TapAnswer(Stage().rightSide());
    engine.StepSeconds(1.0f);
    EXPECT_EQ(probe->results.size(), 1u);
    GameUIController& hud = *GameUIController::Instance;
    EXPECT_TRUE(Shown(hud.failedPanel));
    EXPECT_EQ(hud.failCauseText->text, "No answer in time");
    // The figure was carried off its platform.
    EXPECT_NE(Stage().playLogic->transform().parent(), Stage().platforms[0].get());
}

TEST_F(TextOrDieTest, TheArrowKeysPickTheAnswerOnTheirSide) {
    LoadQuiz();
    for (int n = 0; n < 2; ++n) {
        StepUntilQuestion();
        ko::Key key = Stage().rightSide() == 0 ? ko::Key::Left : ko::Key::Right;
        engine.GetSystem<ko::InputSystem>().InjectKey(key, true);
        engine.StepFrames(1);
        engine.GetSystem<ko::InputSystem>().InjectKey(key, false);
        engine.StepFrames(1);
        EXPECT_EQ(Stage().rightAnswers(), n + 1);
    }
    // The wrong side's key loses like a wrong tap.
    StepUntilQuestion();
    ko::Key wrong = Stage().rightSide() == 0 ? ko::Key::D : ko::Key::A;
    engine.GetSystem<ko::InputSystem>().InjectKey(wrong, true);
    engine.StepFrames(1);
    EXPECT_EQ(probe->results, std::vector<bool>{false});
}

TEST_F(TextOrDieTest, TheRightAnswersSideChangesFromMatchToMatch) {
    std::set<int> sides;
    std::set<int> questions;
    for (int match = 0; match < 8; ++match) {
        LoadQuiz();
        StepUntilQuestion();
        sides.insert(Stage().rightSide());
        questions.insert(Stage().question().number);
        probe.reset();
    }
    EXPECT_EQ(sides.size(), 2u);
    EXPECT_GT(questions.size(), 2u);
}

TEST_F(TextOrDieTest, TheBuiltInBotWinsByTappingTheRightAnswer) {
    LoadQuiz();
    TextOrDieAutoplay& bot = AttachTextOrDieAutoplay();
    StepUntil([&] { return !probe->results.empty(); });
    EXPECT_EQ(probe->results, std::vector<bool>{true});
    EXPECT_EQ(bot.taps(), 5);  // one per question of the round
    // It took a moment to read each question, as a player would.
    EXPECT_GT(probe->resultTimes[0] - probe->startTime, 1.0 + 5 * bot.readSeconds + 4 * 1.6 - 0.05);
    StepUntil([&] { return probe->timeOverTime >= 0; });
    EXPECT_EQ(probe->results, std::vector<bool>{true});
}

TEST_F(TextOrDieTest, LeavingTheSceneMidMatchLeavesNothingBehind) {
    ko::SceneManager::Register("Elsewhere", [] { ko::GameObject::Create("Elsewhere"); });
    LoadQuiz();
    StepUntilQuestion();
    engine.StepSeconds(1.0f);  // figures moving, the water rising, tweens and delayed calls due
    probe.reset();
    ASSERT_TRUE(ko::SceneManager::LoadScene("Elsewhere"));
    engine.StepSeconds(kMatchSeconds + 2);  // nothing of the old match may fire now

    EXPECT_EQ(TextOrDieStageManager::instance, nullptr);
    EXPECT_EQ(FakePlayerManager::Instance, nullptr);
    EXPECT_EQ(GameUIController::Instance, nullptr);
    for (EGameEvent id : EventCenter::mEventTable().ids())
        EXPECT_EQ(EventCenter::mEventTable().at(id).count, 0u) << Pellion::Game::Common::ToString(id);
    EXPECT_EQ(engine.orphanedSchedules(), 0u);
}

}  // namespace
}  // namespace text_or_die_test
