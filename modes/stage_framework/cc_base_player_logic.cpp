/*
 * Ties a character to three match events for the lifetime of its component: Awake subscribes and
 * OnDestroy unsubscribes. The handlers are virtual and empty here, so a derived logic reacts only
 * to the events it overrides, while DoAnimation drives whichever animator Awake found.
 */
#include "modes/stage_framework/cc_base_player_logic.h"

#include "core/event_center.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void CCBasePlayerLogic::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CCBasePlayerLogic::OnGameStart);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &CCBasePlayerLogic::OnTimeOver);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CCBasePlayerLogic::OnStageComplete);
    animator = gameObject().GetComponentInChildren<ko::Animator>();
}

void CCBasePlayerLogic::OnDestroy() {
    // Each removal repeats the event and method pair used in Awake; a listener left behind would
    // refer to a destroyed object.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CCBasePlayerLogic::OnGameStart);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &CCBasePlayerLogic::OnTimeOver);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CCBasePlayerLogic::OnStageComplete);
    StopAllCoroutines();
}

void CCBasePlayerLogic::DoAnimation(const std::string& name, bool /*value*/) {
    // A character without a controller has nothing to show.
    if (animator) animator->CrossFade(name, 0.0f);
}

void CCBasePlayerLogic::OnGameStart() {}
void CCBasePlayerLogic::OnTimeOver() {}
void CCBasePlayerLogic::OnStageComplete(bool /*isWin*/) {}
