#pragma once
// A simulated participant's tug-of-war character: it pulls in time with the rest once the
// match starts, and is out when it falls.
#include "modes/tug_war/tug_war_character_logic.h"

class TugWarFakePlayerLogic : public TugWarCharacterLogic {
public:
    void Drop() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
