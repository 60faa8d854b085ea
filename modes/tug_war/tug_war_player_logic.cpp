/*
 * Turns the bar's window events into the local player's pulling progress. The enter and exit
 * events set a flag and the figure's animation speed; a routine begun in Start reads that flag
 * every 0.2 seconds and raises or lowers the progress. A fall goes through Drop, which closes the
 * pull and decides the match as lost.
 */
#include "modes/tug_war/tug_war_player_logic.h"

#include "core/event_center.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "modes/tug_war/tug_war_events.h"
#include "modes/tug_war/tug_war_stage_manager.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void TugWarPlayerLogic::Awake() {
    TugWarCharacterLogic::Awake();
    EventCenter::AddListener(eGameEvent_Mode4TW_EnterPerfectHitArea, this,
                             &TugWarPlayerLogic::OnEnterPerfectHitArea);
    EventCenter::AddListener(eGameEvent_Mode4TW_ExitPerfectHitArea, this,
                             &TugWarPlayerLogic::OnExitPerfectHitArea);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &TugWarPlayerLogic::StartGame);
}

void TugWarPlayerLogic::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode4TW_EnterPerfectHitArea, this,
                                &TugWarPlayerLogic::OnEnterPerfectHitArea);
    EventCenter::RemoveListener(eGameEvent_Mode4TW_ExitPerfectHitArea, this,
                                &TugWarPlayerLogic::OnExitPerfectHitArea);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &TugWarPlayerLogic::StartGame);
    StopAllCoroutines();
}

namespace {

// The player's own figure hauls faster while the marker is in the window: its effort shows.
constexpr float kStrongHaul = 1.6f;

}  // namespace

void TugWarPlayerLogic::OnEnterPerfectHitArea() {
    isInPerfectHitArea = true;
    // A speed of 0 is the frozen holding pose of a seated figure before the start, and a window
    // event must not set it moving.
    if (animator && animator->speed > 0) animator->speed = kStrongHaul;
}

void TugWarPlayerLogic::OnExitPerfectHitArea() {
    isInPerfectHitArea = false;
    if (animator && animator->speed > 0) animator->speed = 1;
}

void TugWarPlayerLogic::Start() {
    StartCoroutine(ProgressChk());
}

ko::Routine TugWarPlayerLogic::ProgressChk() {
    if (!playerInfo) co_return;
    float timeCount = FakePlayerManager::Instance ? FakePlayerManager::Instance->ModeTimeCount() : 60.0f;
    // For a 60 second match, step is 0.00333: progress gains 0.05 a second inside the window and
    // loses 0.033 outside, so it holds level with the marker inside 40 % of the time.
    const float step = 0.2f / (timeCount > 0 ? timeCount : 60.0f);
    // The player must already be InChallenge at the first pass, since the routine ends for good
    // once this fails.
    while (playerInfo && playerInfo->state == PlayerProgressState::InChallenge) {
        if (isInPerfectHitArea) {
            playerInfo->UpdateProgress(playerInfo->progress + 3 * step);
            EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
        } else {
            playerInfo->UpdateProgress(playerInfo->progress - 2 * step);
        }
        co_await ko::WaitForSeconds{0.2f};
    }
}

void TugWarPlayerLogic::Drop() {
    // Cleared before the decision, so the rope's Update and the time-out no longer judge the match
    // this fall ends.
    if (TugWarStageManager::instance) TugWarStageManager::instance->isGaming = false;
    if (!playerInfo) return;
    AnnounceFall();
    DecideMatch(false, OutcomeCause::Fell, playerInfo);
}
