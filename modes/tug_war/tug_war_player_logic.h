#pragma once
// The local player's tug-of-war character. While the HUD's marker stays in the moving good
// window the player's pulling progress rises; outside it, it sinks.
#include "modes/tug_war/tug_war_character_logic.h"
#include "platform/engine/routine.h"

class TugWarPlayerLogic : public TugWarCharacterLogic {
public:
    bool isInPerfectHitArea = false;

    void OnEnterPerfectHitArea();
    void OnExitPerfectHitArea();
    // The local player's fall ends a match still being judged as a loss.
    void Drop() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ko::Routine ProgressChk();
};
