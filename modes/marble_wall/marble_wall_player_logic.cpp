/*
 * Passes the local player's shot to the current wall stage, dropping it if there is none, and
 * crouches the enemy at the start.
 */
#include "modes/marble_wall/marble_wall_player_logic.h"

#include "modes/marble_wall/marble_wall_stage_manager.h"

void MarbleWallPlayerLogic::Shoot(float power, float angle2D) {
    if (MarbleWallStageManager::instance) MarbleWallStageManager::instance->ShootMarble(power, angle2D);
}

void MarbleWallEnemyLogic::OnGameStart() {
    MarbleWallFakePlayerLogic::OnGameStart();
    DoAnimation(AnimationKey_Crouch, true);
}
