#pragma once
// The local runner's rules. It counts as moving from the joystick's move start to its move
// end, whether or not the character gets anywhere. Once a frame it updates the local record's
// progress from the distance left to the finish line; crossing the line wins. Moving while the
// doll watches, or still being on the field at the time-out or when the HUD's clock declares
// the loss, gets the runner shot.
#include <cstdint>
#include "match/match_outcome.h"

#include "core/game_mode.h"
#include "match/player_info.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

enum class PlayerActionState : std::int32_t {
    Idle = 0,
    Running = 1,
};

class PlayerLogic : public ko::Component {
public:
    GameMode gameMode = GameMode::CrossRoad;
    PlayerInfo* playerInfo = nullptr;  // the simulator's record of the local player
    ko::Ref<ko::GameObject> endlineTrans;
    float distanceFromStartToEnd = 0;
    bool isMonitor = false;
    PlayerActionState playerActionState = PlayerActionState::Idle;
    ko::Ref<ko::Animator> animator;

    void OnMoveStateChanged(bool isMove);
    void OnMonitor(float time);
    void OnTimeOver();
    // The HUD declared the match itself (its clock ran out first).
    void OnResultDeclared(bool isWin);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ko::Routine DoMonitor(float time);
    ko::Routine ProgressChk();
    void Win();
    void Eliminate(OutcomeCause cause);
    // The shot runner's fall, once, whoever decided the loss.
    void Fall();
    bool fallen_ = false;
    bool InChallenge() const;

    ko::RoutineId monitorRoutine_;
};
