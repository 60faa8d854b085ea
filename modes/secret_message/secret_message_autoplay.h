#pragma once
// The built-in secret-message player. It keeps a finger on the screen while the guard walks
// its beat and lifts it as soon as it sees the guard stop to turn round, a person's reaction
// later; it starts talking again once the guard has walked on for a moment. The finger goes
// through the same input path as a player's.
#include "platform/engine/engine.h"

class SecretMessageAutoplay : public ko::Component {
public:
    static constexpr int kFinger = 8;

    float reactionTime = 0.12f;  // from the guard stopping to the finger lifting
    float settleTime = 0.15f;    // from the guard walking on to the finger going down

    static SecretMessageAutoplay& Attach();

    bool isHolding() const { return holding_; }

    void Update() override;
    void OnDisable() override;

private:
    void Press();
    void Release();

    bool holding_ = false;
    bool safe_ = false;
    double since_ = 0;
};
