/*
 * Ties a simulated puller to the start event for as long as it lives, and records its fall as a
 * loss in the participant's data.
 */
#include "modes/tug_war/tug_war_fake_player_logic.h"

#include "core/event_center.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void TugWarFakePlayerLogic::Awake() {
    TugWarCharacterLogic::Awake();
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &TugWarFakePlayerLogic::StartGame);
}

void TugWarFakePlayerLogic::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &TugWarFakePlayerLogic::StartGame);
}

void TugWarFakePlayerLogic::Drop() {
    // Without a participant there is nobody to mark or announce.
    if (!playerInfo) return;
    playerInfo->state = PlayerProgressState::Lose;
    AnnounceFall();
}
