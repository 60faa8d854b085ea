#pragma once
// The local runner of the boss fight. It carries the health points the pick-ups raise and
// lower on the track, and reacts to what it runs into: a pick-up, or the end line.
#include "modes/stage_framework/cc_player_logic.h"

class BossFightPlayerLogic : public CCPlayerLogic {
public:
    static constexpr const char* kAddTag = "BossFightAddHP";
    static constexpr const char* kMinusTag = "BossFightMinusHP";
    static constexpr const char* kEndLineTag = "BossFightEndLine";
    static constexpr int kMaxHP = 100;

    int HP = 30;
    int InitHP = 30;
    int MinusHP = 5;
    int AddHP = 5;

    void OnTriggerEnter(ko::Collider& other) override;

protected:
    void Awake() override;
};
