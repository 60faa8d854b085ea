#pragma once
// The card duel's characters: the local player's, who holds a card of its own and cheers at
// a win, and the simulated participant's, which the mode never creates.
#include "modes/stage_framework/cc_fake_player_logic.h"
#include "modes/stage_framework/cc_player_logic.h"

class CardGamePlayerLogic : public CCPlayerLogic {
public:
    ko::Ref<ko::GameObject> bagTrans;  // the card in the character's hand

    void HideModel() { gameObject().SetActive(false); }
    void ShowModel() { gameObject().SetActive(true); }
};

class CardGameFakePlayerLogic : public CCFakePlayerLogic {};
