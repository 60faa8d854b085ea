#pragma once
// Guess the order: three lamps flash a sequence and the player repeats it on three buttons.
// A tap on the start object runs a round: the camera turns to the lamps, they flash (three
// times in round 1, five times and faster in round 2), the camera turns back and the
// answering clock runs while the player taps. Round 2 complete wins and opens the doors; the
// first wrong tap loses; an empty answering clock loses. The clock is shared by both rounds.
//
// Only the local player plays in the scene; the others are decided by the base simulator.
#include <array>
#include <string_view>

#include "core/camera_motion_controller.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/anim/animator.h"
#include "platform/engine/random.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"

class GuessOrderLamp;
class GuessOrderButtonFx;

class GuessOrderStageManager : public CCStageManager {
public:
    static inline GuessOrderStageManager* instance = nullptr;

    // --- scene settings ---
    ko::Ref<CameraMotionController> cameraMotion;
    ko::Ref<ko::Transform> cameraGameStartPoint, cameraGameTipPoint, cameraGameVictoryPoint;
    ko::Ref<ko::GameObject> lightObj1, lightObj2, lightObj3;  // active = lit
    ko::Ref<ko::Animator> buttonAnimator1, buttonAnimator2, buttonAnimator3;
    ko::Ref<ko::Animator> doorAnimator1, doorAnimator2;
    ko::Ref<ko::GameObject> startObj1, startObj2;  // the start button and its companion sign
    // The buttons' light and sound on a tap, by light index (optional).
    std::array<ko::Ref<GuessOrderButtonFx>, 3> buttonFx;

    // --- state ---
    ko::SeededRandom rand;
    std::array<int, 3> roundResult1{-1, -1, -1};
    std::array<int, 5> roundResult2{-1, -1, -1, -1, -1};
    int round = 1;
    int curCount = 0;
    bool isGaming = false;
    bool isChoosing = false;
    float leftTime = 30;

    // A tap on the object tagged `tag`, with the rules of the answering phase.
    void OnTagTapped(std::string_view tag);
    void JudgeResult(int buttonIndex);
    void OnStartBtnClicked();

    // What the screen shows, for the prompt and the bot.
    bool inRound() const { return inRound_; }
    bool wrongTap() const { return wrongTap_; }
    bool decided() const { return decided_; }
    GuessOrderLamp* Lamp(int index) const;
    // The current round's sequence.
    const int* CurrentSequence() const { return round == 1 ? roundResult1.data() : roundResult2.data(); }
    int CurrentLength() const { return round == 1 ? 3 : 5; }

    // Light index k's objects.
    ko::GameObject* LightObj(int index) const;
    ko::Animator* ButtonAnimator(int index) const;

    static constexpr const char* kButtonState = "Level8Button";
    static constexpr const char* kDoorState = "OpenDoor";
    static constexpr const char* kDoorSound = "Sound/Mode8GuessOrder/Doors";

    // The answering clock and the desktop keys.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStart() override;
    void OnTimeOver() override;
    void OnStageComplete(bool isWin) override;

private:
    void OnFingerDown(const ko::Finger& finger);
    void ReadKeys();
    void StartRound();
    void ShowTip();
    void LightOn(int index);
    void LightOff(int index);
    void PrepareToControl();
    void RealStartGame();
    void NextRound();
    void EnableStartButton();
    void TimeOver();
    // The match's time is out: a loss.
    void OutOfTime();
    void Victory();
    void GameOverDelay();
    void ShowStart(bool shown);
    void MoveCamera(const ko::Ref<ko::Transform>& point, float seconds, std::function<void()> then = {});

    ko::SignalToken fingerToken_ = 0;
    bool listening_ = false;
    bool inRound_ = false;
    bool wrongTap_ = false;
    bool decided_ = false;
    bool matchTimeOver_ = false;  // the time ran out during a round
};
