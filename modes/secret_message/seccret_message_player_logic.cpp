/*
 * Keeps the sight's collider from enter to exit and, on each contact callback, reports the player
 * to the stage manager if it is talking.
 */
#include "modes/secret_message/seccret_message_player_logic.h"

#include "modes/secret_message/seccret_message_stage_manager.h"

void SeccretMessagePlayerLogic::OnTriggerEnter(ko::Collider& other) {
    if (other.name() == kEyesName) nowCollider = &other;
    CheckSeen();
}

// Catches a player who starts talking while already inside the sight, when no new enter would
// come.
void SeccretMessagePlayerLogic::OnTriggerStay(ko::Collider& /*other*/) {
    CheckSeen();
}

void SeccretMessagePlayerLogic::OnTriggerExit(ko::Collider& other) {
    if (nowCollider == &other) nowCollider = nullptr;
}

void SeccretMessagePlayerLogic::CheckSeen() {
    SeccretMessageStageManager* stage = SeccretMessageStageManager::instance;
    if (isFail || !nowCollider || !nowCollider->gameObject().activeInHierarchy() || !stage) return;
    if (!stage->PlayerIsChat()) return;
    isFail = true;
    stage->OnCheckNpcFire();
}
