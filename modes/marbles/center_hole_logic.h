#pragma once
// The hole's trigger volume. Every fixed step in which a marble lies inside, the step's time
// is added to what the hole has held; two marbles add twice. The sum is kept over the whole
// match (a marble that rolls out keeps what it added). From 2 s on, every further step with
// a marble inside declares the match won again; the HUD shows the first result only.
#include "platform/engine/engine.h"

class CenterHoleLogic : public ko::Component {
public:
    static constexpr float kWinSeconds = 2.0f;
    static constexpr const char* kMarbleTag = "Marble";

    float marbleKeepInHoleTime = 0;

    // A marble lay in the hole in the last fixed step.
    bool Holding() const { return steps_ - lastStay_ <= 1; }

    void FixedUpdate() override { ++steps_; }
    void OnTriggerStay(ko::Collider& other) override;

private:
    long long steps_ = 0;
    long long lastStay_ = -2;
};
