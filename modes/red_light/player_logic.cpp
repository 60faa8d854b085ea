/*
 * Decides the local runner's match from three inputs: its position, the joystick's move state and
 * the doll's watch. The events only set flags or declare the time up, while the ProgressChk
 * coroutine compares them once a frame. The outcome lives in the shared player record: Win and
 * Eliminate are reached only while InChallenge holds, and both change the state before they
 * broadcast anything. So the first outcome stands, later events find nothing to do, and the
 * coroutine ends by itself.
 */
#include "modes/red_light/player_logic.h"

#include <algorithm>

#include "core/event_center.h"
#include "match/chat_line.h"
#include "match/chat_message_args.h"
#include "modes/red_light/cross_road_stage_manager.h"
#include "modes/red_light/finish_line.h"
#include "platform/move/walker_controller.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

void Announce(const char* key, const PlayerInfo& info) {
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg,
                           ChatMessageArgs(ChatLineAbout(key, info)));
}

}  // namespace

void PlayerLogic::Awake() {
    animator = gameObject().GetComponentInChildren<ko::Animator>(true);
    EventCenter::AddListener(EGameEvent::eGameEvent_PlayerMoveStateChanged, this,
                             &PlayerLogic::OnMoveStateChanged);
    EventCenter::AddListener(EGameEvent::eGameEvent_Mode2CR_Teacher_EnterMonitor, this,
                             &PlayerLogic::OnMonitor);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &PlayerLogic::OnTimeOver);
    EventCenter::AddListener(EGameEvent::ShowResultUI, this, &PlayerLogic::OnResultDeclared);
}

void PlayerLogic::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_PlayerMoveStateChanged, this,
                                &PlayerLogic::OnMoveStateChanged);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_Mode2CR_Teacher_EnterMonitor, this,
                                &PlayerLogic::OnMonitor);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &PlayerLogic::OnTimeOver);
    EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &PlayerLogic::OnResultDeclared);
}

void PlayerLogic::Start() {
    StartCoroutine(ProgressChk());
}

// Also the null check for playerInfo: Win and Eliminate use the record unchecked and rely on their
// callers having asked here first.
bool PlayerLogic::InChallenge() const {
    return playerInfo && playerInfo->state == PlayerProgressState::InChallenge;
}

void PlayerLogic::OnMoveStateChanged(bool isMove) {
    playerActionState = isMove ? PlayerActionState::Running : PlayerActionState::Idle;
    // Each new start picks a run variant in steps of 0.25; the animator's Run state blends by this
    // parameter.
    if (isMove && gameMode == GameMode::CrossRoad && animator)
        animator->SetFloat("RandomAction", static_cast<float>(ko::Random::Range(0, 5)) * 0.25f);
}

void PlayerLogic::OnMonitor(float time) {
    // An earlier watch still waiting would clear isMonitor in the middle of the new one: with 3 s
    // begun and 5 s more announced at 2 s, the doll would stop seeing after 1 s.
    if (monitorRoutine_) StopCoroutine(monitorRoutine_);
    monitorRoutine_ = StartCoroutine(DoMonitor(time));
}

ko::Routine PlayerLogic::DoMonitor(float time) {
    isMonitor = true;
    co_await ko::WaitForSeconds{time};
    isMonitor = false;
}

ko::Routine PlayerLogic::ProgressChk() {
    // The record must be set and in challenge when this first runs, because the loop does not
    // start again once it has ended.
    while (InChallenge()) {
        if (endlineTrans) {
            // The field runs along x, so only x counts. On a track of 40 with 10 left the progress
            // is 0.75; standing exactly on the line gives 1 but does not win yet, as the gap must
            // fall below 0.
            float gap = endlineTrans->transform().position().x - transform().position().x;
            if (auto progress = red_light::ProgressToFinish(gap, distanceFromStartToEnd)) {
                playerInfo->progress = *progress;
                EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
            } else {
                Win();
            }
        }
        // Asked again because Win may just have changed the state: a runner that crosses the line
        // in the frame it is seen moving has won.
        if (InChallenge() && isMonitor && playerActionState == PlayerActionState::Running)
            Eliminate("Result_Cause_Moved");
        co_await ko::NextFrame{};
    }
}

void PlayerLogic::Win() {
    // Set by hand, since ProgressToFinish gives no value past the line.
    playerInfo->progress = 1;
    playerInfo->state = PlayerProgressState::Win;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    Announce("Common_Survived", *playerInfo);
    EventCenter::Broadcast(EGameEvent::StageComplete, true);
    if (animator) animator->Play("Celebrate");
}

void PlayerLogic::OnTimeOver() {
    if (InChallenge()) Eliminate("Result_Cause_TimeUp");
}

// The HUD's clock runs out a second before the simulator's: the loss it declares is the
// runner's outcome at once, so a finish in that last second cannot win the match behind the
// loss screen, and the time-out finds nobody left to shoot.
void PlayerLogic::OnResultDeclared(bool isWin) {
    if (!isWin && InChallenge()) Eliminate("Result_Cause_TimeUp");
}

void PlayerLogic::Eliminate(const char* cause) {
    // The cause goes in before StageComplete is broadcast, so it is already there for whatever
    // shows the result in answer.
    if (GameUIController::Instance) GameUIController::Instance->SetLoseCause(cause);
    playerInfo->state = PlayerProgressState::Lose;
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    if (CrossRoadStageManager::instance) CrossRoadStageManager::instance->ShowBulletLine(gameObject());
    Announce("Common_Fail", *playerInfo);
    EventCenter::Broadcast(EGameEvent::StageComplete, false);
    if (VibrateController::instance) VibrateController::instance->Vibrate(HapticTypes::SoftImpact);
    if (animator) animator->SetBool("IsDead", true);
    // A shot runner drops where it stands, whatever the stick still says.
    if (auto* walker = GetComponent<ko::WalkerController>()) walker->SetEnabled(false);
    if (auto* body = GetComponent<ko::Rigidbody>()) {
        // Zeroing the velocity takes the momentum away, and going kinematic keeps later forces and
        // collisions from pushing the fallen figure.
        body->SetVelocity(ko::Vector3::zero());
        body->isKinematic = true;
    }
}
