#pragma once
// The quiz over the pool: a round of questions, each with two answers and an answer timer
// while the water rises one step. A right answer moves the player on to the next question,
// and the last one right survives the match; a wrong answer sinks the platform at once, and
// so does running out of time. The simulated contestants answer each question with the
// local player; the simulator decides those left over when the local player is out.
#include <functional>
#include <string>
#include <vector>
#include "match/match_outcome.h"

#include "core/camera_motion_controller.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "modes/text_or_die/quiz_question.h"
#include "modes/text_or_die/text_or_die_fake_player_logic.h"
#include "modes/text_or_die/text_or_die_player_logic.h"
#include "modes/text_or_die/text_or_die_quiz_panel.h"
#include "platform/engine/random.h"
#include "platform/tween/tween.h"

class TextOrDieStageManager : public CCStageManager {
public:
    static inline TextOrDieStageManager* instance = nullptr;

    static constexpr const char* kPlayerTemplate = "Prefab/Character/Mode12TextOrDie/TextOrDiePlayer";
    static constexpr const char* kFakePlayerTemplate = "Prefab/Character/Mode12TextOrDie/TextOrDieFakePlayer";

    ko::SeededRandom rand;
    ko::Ref<ko::Transform> centerHole;  // the drain the water carries the swept contestants to
    ko::Ref<CameraMotionController> cameraMotion;
    ko::Ref<ko::Transform> cameraInitPoint, cameraWaitingPoint, cameraGameStartPoint, cameraVictroyShowPoint;
    ko::Ref<TextOrDiePlayerLogic> playLogic;
    std::vector<ko::Ref<TextOrDieFakePlayerLogic>> fackLogics;
    bool gameStart = false;

    // --- scene settings of the quiz ---------------------------------------------------------
    // One platform per lobby place; place i is the participant with id i (0: the local player).
    std::vector<ko::Ref<ko::Transform>> platforms;
    ko::Ref<ko::Transform> waterSurface;
    float waterTopHeight = 1.3f;  // where the surface stands when it reaches the contestants
    ko::Ref<TextOrDieQuizPanel> quizPanel;
    float questionDelay = 1.0f;   // seconds from the start to the first question
    int roundSize = 5;            // questions in the round
    float answerSeconds = 7.0f;   // the answer timer of each question
    float betweenSeconds = 1.6f;  // from a right answer to the next question
    float fakeWrongShare = 0.5f;  // of a contestant's fault chance, per question

    // The local player's answer to the question that is up; the first one counts.
    void QuestionAnswering(bool isTrue);
    // Raises the water one step, over the answer timer of the question that is up.
    void WaterSurfaceRise();

    // --- what the round shows (for the bot and the tests) ------------------------------------
    const QuizQuestion& question() const { return question_; }
    bool IsQuestionUp() const { return questionUp_ && !answered_; }
    int rightSide() const { return rightSide_; }  // 0 left, 1 right
    bool answered() const { return answered_; }
    int questionIndex() const { return questionIndex_; }  // 0 for the first question
    int rightAnswers() const { return rightAnswers_; }
    float AnswerTimeLeft() const;
    bool waterAtTop() const { return waterAtTop_; }
    float WaterHeight() const;

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnNewPlayerJoined(PlayerInfo* pInfo) override;
    void OnGameStart() override;
    void OnTimeOver() override;
    void OnStageComplete(bool isWin) override;

private:
    void ShowQuestion();
    void OnAnswer(int side);
    void OnAnswerTimeOut();
    // Every contestant still in play answers the question that is up.
    void FakesAnswer();
    void Lose(OutcomeCause cause);
    ko::Transform* PlatformOf(const PlayerInfo& info) const;
    void MoveCamera(const ko::Ref<ko::Transform>& point, float seconds, std::function<void()> then = {});

    QuizQuestion question_;
    std::vector<int> order_;  // the round's question numbers
    int questionIndex_ = 0;
    int rightAnswers_ = 0;
    int rightSide_ = 0;
    bool questionUp_ = false;
    bool answered_ = false;
    bool waterAtTop_ = false;
    bool decided_ = false;
    double answerEndsAt_ = 0;
    float waterStart_ = 0;
    bool waterStartKnown_ = false;
    ko::Tween waterTween_;
};
