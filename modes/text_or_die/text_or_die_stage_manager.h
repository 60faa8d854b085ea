#pragma once
// The quiz over the pool. After the countdown the water starts to rise around the
// contestants' platforms and one question comes up with two answers; the local player has
// until the water reaches the platforms to pick one. A right answer survives the match, a
// wrong one sinks the platform at once, and no answer is lost at the simulator's time-out.
// The simulated contestants are decided by the simulator over the match; those still waiting
// when the local player answers answer with them.
#include <functional>
#include <string>
#include <vector>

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
    float questionDelay = 1.0f;  // seconds from the start to the question
    // The water tops out this long before the simulator's time-out, when the match clock on
    // the HUD runs out (it counts whole seconds and ends one second early).
    float waterLead = 1.0f;

    // The local player's answer; the first one after the question is up counts.
    void QuestionAnswering(bool isTrue);
    // Starts the water's rise to the top, timed to reach it as the match clock runs out.
    void WaterSurfaceRise();

    // --- what the round shows (for the bot and the tests) ------------------------------------
    const QuizQuestion& question() const { return question_; }
    bool IsQuestionUp() const { return questionUp_ && !answered_ && !waterAtTop_; }
    int rightSide() const { return rightSide_; }  // 0 left, 1 right
    bool answered() const { return answered_; }
    bool waterAtTop() const { return waterAtTop_; }
    float WaterHeight() const;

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
    void OnWaterReachedTop();
    ko::Transform* PlatformOf(const PlayerInfo& info) const;
    void MoveCamera(const ko::Ref<ko::Transform>& point, float seconds, std::function<void()> then = {});

    QuizQuestion question_;
    int rightSide_ = 0;
    bool questionUp_ = false;
    bool answered_ = false;
    bool waterAtTop_ = false;
    bool decided_ = false;
    double riseEndsAt_ = 0;
    ko::Tween waterTween_;
};
