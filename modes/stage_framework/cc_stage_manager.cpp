/*
 * Connects a stage controller to the match simulator through the event centre. Awake subscribes to
 * four events, Start then asks the simulator to fill the lobby, and OnDestroy unsubscribes. The
 * handlers are empty, so a mode that overrides none of them still runs its lobby.
 */
#include "modes/stage_framework/cc_stage_manager.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "platform/engine/log.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void CCStageManager::Awake() {
    // Member pointers to virtual operations dispatch on the object, so a derived controller
    // receives the events in its own overrides.
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                             &CCStageManager::OnNewPlayerJoined);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &CCStageManager::OnGameStart);
    EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &CCStageManager::OnTimeOver);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &CCStageManager::OnStageComplete);
}

void CCStageManager::OnDestroy() {
    // Mirrors Awake pair by pair. The event centre was given this object's address, so no
    // registration may outlive it.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                &CCStageManager::OnNewPlayerJoined);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &CCStageManager::OnGameStart);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &CCStageManager::OnTimeOver);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &CCStageManager::OnStageComplete);
}

void CCStageManager::Start() {
    // Start comes after Awake, so the listeners are in place before the first participant is
    // announced. The simulator must exist by now; without one the stage stays idle, with a warning
    // in the log.
    if (!FakePlayerManager::Instance) {
        ko::Debug::LogWarning("CCStageManager: the scene has no match simulator; no lobby starts");
        return;
    }
    // The framework's modes all play at the standard match length.
    FakePlayerManager::Instance->RunPlayerJoinSimultor(1.0f);
}

void CCStageManager::OnNewPlayerJoined(PlayerInfo* /*pInfo*/) {}
void CCStageManager::OnGameStart() {}
void CCStageManager::OnTimeOver() {}
void CCStageManager::OnStageComplete(bool /*isWin*/) {}
