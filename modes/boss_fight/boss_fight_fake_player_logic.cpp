/*
 * Starts a timed loop when the fight-start event arrives and broadcasts a strike at the player on
 * each beat, until the fight ends or the boss has no health left.
 */
#include "modes/boss_fight/boss_fight_fake_player_logic.h"

#include "core/event_center.h"
#include "modes/boss_fight/boss_fight_events.h"
#include "modes/boss_fight/boss_fight_stage_manager.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void BossFightFakePlayerLogic::Awake() {
    CCFakePlayerLogic::Awake();
    EventCenter::AddListener(eGameEvent_Mode10StartFight, this, &BossFightFakePlayerLogic::OnFightStart);
}

void BossFightFakePlayerLogic::OnDestroy() {
    EventCenter::RemoveListener(eGameEvent_Mode10StartFight, this, &BossFightFakePlayerLogic::OnFightStart);
    CCFakePlayerLogic::OnDestroy();
}

void BossFightFakePlayerLogic::OnFightStart() {
    StartCoroutine(StrikeBack());
}

ko::Routine BossFightFakePlayerLogic::StrikeBack() {
    while (true) {
        // The wait comes before the checks, so a fight that ends between beats brings no late
        // swing. At 1.6 seconds the swings fall at about 1.6, 3.2 and 4.8.
        co_await ko::WaitForSeconds{strikeInterval};
        BossFightStageManager* stage = BossFightStageManager::instance;
        if (!stage || !stage->isFighting || HP <= 0) co_return;
        EventCenter::Broadcast(eGameEvent_Mode10BeatPlayer);
    }
}
