#pragma once
// The base type of a mode's local-player character logic. It adds nothing to the base; it
// keeps the local player's logic and the simulated participants' logic apart as types.
#include "modes/stage_framework/cc_base_player_logic.h"

class CCPlayerLogic : public CCBasePlayerLogic {
protected:
    void Awake() override { CCBasePlayerLogic::Awake(); }
    void OnDestroy() override { CCBasePlayerLogic::OnDestroy(); }
    void OnGameStart() override {}
    void OnTimeOver() override {}
    void OnStageComplete(bool /*isWin*/) override {}
};
