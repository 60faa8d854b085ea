/*
 * Settles the local runner's match by polling and by events. One coroutine measures the gap to the
 * finish each frame while the record is InChallenge, writes the progress or wins, then checks
 * movement against the doll's watch. Bus events set the move state and isMonitor that this check
 * reads. Eliminate only reports the loss; the fall waits for a StageComplete that declares it.
 */
#include "modes/red_light/player_logic.h"

#include <algorithm>

#include "core/event_center.h"
#include "modes/red_light/cross_road_stage_manager.h"
#include "modes/red_light/finish_line.h"
#include "modes/red_light/red_light_events.h"
#include "platform/move/walker_controller.h"
#include "services/haptics/vibrate_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void PlayerLogic::Awake() {
    animator = gameObject().GetComponentInChildren<ko::Animator>(true);
    EventCenter::AddListener(EGameEvent::eGameEvent_PlayerMoveStateChanged, this,
                             &PlayerLogic::OnMoveStateChanged);
    EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &PlayerLogic::OnMonitor);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &PlayerLogic::OnTimeOver);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &PlayerLogic::OnResultDeclared);
}

void PlayerLogic::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_PlayerMoveStateChanged, this,
                                &PlayerLogic::OnMoveStateChanged);
    EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &PlayerLogic::OnMonitor);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &PlayerLogic::OnTimeOver);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &PlayerLogic::OnResultDeclared);
}

void PlayerLogic::Start() {
    // The loop is started only here and ends for good once InChallenge is false, so playerInfo
    // must be set and in that state before it first runs.
    StartCoroutine(ProgressChk());
}

bool PlayerLogic::InChallenge() const {
    return playerInfo && playerInfo->state == PlayerProgressState::InChallenge;
}

void PlayerLogic::OnMoveStateChanged(bool isMove) {
    playerActionState = isMove ? PlayerActionState::Running : PlayerActionState::Idle;
    // RandomAction blends the Run state, so each start of a run draws a new variant: a draw of 3
    // gives 0.75.
    if (isMove && gameMode == GameMode::CrossRoad && animator)
        animator->SetFloat("RandomAction", static_cast<float>(ko::Random::Range(0, 5)) * 0.25f);
}

void PlayerLogic::OnMonitor(float time) {
    // A timer left from an earlier watch would clear isMonitor in the middle of the new one, so it
    // is stopped first.
    if (monitorRoutine_) StopCoroutine(monitorRoutine_);
    monitorRoutine_ = StartCoroutine(DoMonitor(time));
}

ko::Routine PlayerLogic::DoMonitor(float time) {
    isMonitor = true;
    co_await ko::WaitForSeconds{time};
    isMonitor = false;
}

ko::Routine PlayerLogic::ProgressChk() {
    while (InChallenge()) {
        if (endlineTrans) {
            float gap = endlineTrans->transform().position().x - transform().position().x;
            // With a length of 40 and a gap of 30 the progress is 0.25. A gap of exactly 0 still
            // gives 0.99; only a negative gap wins.
            if (auto progress = red_light::ProgressToFinish(gap, distanceFromStartToEnd)) {
                playerInfo->progress = *progress;
                EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
            } else {
                Win();
            }
        }
        // The state is read again because Win may have settled the match earlier in this same
        // frame.
        if (InChallenge() && isMonitor && playerActionState == PlayerActionState::Running)
            Eliminate(OutcomeCause::CaughtMoving);
        co_await ko::NextFrame{};
    }
}

void PlayerLogic::Win() {
    if (DecideMatch(true, OutcomeCause::Finished, playerInfo) && animator) animator->Play("Celebrate");
}

void PlayerLogic::OnTimeOver() {
    if (InChallenge()) Eliminate(OutcomeCause::TimeUp);
}

// The HUD's clock runs out a second before the simulator's: the loss it decides is the
// runner's at once, so a finish in that last second cannot win behind the loss screen, and
// the runner falls where it stands.
void PlayerLogic::OnResultDeclared(bool isWin) {
    if (!isWin) Fall();
}

void PlayerLogic::Eliminate(OutcomeCause cause) {
    DecideMatch(false, cause, playerInfo);
}

void PlayerLogic::Fall() {
    // Never reset, so a repeated loss event cannot show a second bullet line or vibrate again.
    if (fallen_) return;
    fallen_ = true;
    if (CrossRoadStageManager::instance) CrossRoadStageManager::instance->ShowBulletLine(gameObject());
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    if (animator) animator->SetBool("IsDead", true);
    // A shot runner drops where it stands, whatever the stick still says.
    if (auto* walker = GetComponent<ko::WalkerController>()) walker->SetEnabled(false);
    if (auto* body = GetComponent<ko::Rigidbody>()) {
        body->SetVelocity(ko::Vector3::zero());
        body->isKinematic = true;
    }
}
