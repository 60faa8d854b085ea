#pragma once
// The base type of a mode's simulated-participant character logic (see CCPlayerLogic).
#include "modes/stage_framework/cc_base_player_logic.h"

class CCFakePlayerLogic : public CCBasePlayerLogic {
protected:
    void Awake() override { CCBasePlayerLogic::Awake(); }
    void OnDestroy() override { CCBasePlayerLogic::OnDestroy(); }
    void OnGameStart() override {}
    void OnTimeOver() override {}
    void OnStageComplete(bool /*isWin*/) override {}
};
