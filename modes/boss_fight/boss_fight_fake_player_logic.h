#pragma once
// The boss. It takes the player's strikes, and strikes back: once the fight is on it swings
// at the player at a steady beat, so a player who stands still is knocked out.
#include "modes/stage_framework/cc_fake_player_logic.h"
#include "platform/engine/routine.h"

class BossFightFakePlayerLogic : public CCFakePlayerLogic {
public:
    int HP = 100;
    // Seconds between the boss's swings once the fight has begun; the first waits one beat.
    float strikeInterval = 1.6f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFightStart();
    ko::Routine StrikeBack();
};
