/*
 * Crouches the player once the base class has handled the start, and passes shots to the current
 * toss stage.
 */
#include "modes/marbles/marble_game_player_logic.h"

#include "modes/marbles/marble_game_stage_manager.h"

void MarbleGamePlayerLogic::OnGameStart() {
    MarbleShooterLogic::OnGameStart();
    DoAnimation(AnimationKey_Crouch, true);
}

void MarbleGamePlayerLogic::Shoot(float power, float angle2D) {
    if (MarbleGameStageManager::instance) MarbleGameStageManager::instance->ShootMarble(power, angle2D);
}
