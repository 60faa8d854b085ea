/*
 * Ends the fall on touching a "Floor" object and draws pose 1, 2 or 3 from the stage's seeded
 * random.
 */
#include "modes/candy/player_idle.h"

#include "modes/candy/candy_stage_manager.h"
#include "platform/physics/collider.h"

void PlayerIdle::OnTriggerEnter(ko::Collider& other) {
    if (!other.gameObject().CompareTag("Floor")) return;
    shouldFall = false;
    if (animator && CandyStageManager::instance)
        animator->SetInteger("Idle", CandyStageManager::instance->random.Next(1, 4));
}
