#pragma once
// The built-in card player. It watches the HUD's slider knob as a player does, judges when
// the knob will pass the middle of the green zone, and presses the screen then, with a
// person's timing error (a spread of some tens of milliseconds) and a short look first.
#include "platform/engine/engine.h"
#include "platform/engine/random.h"

class CardGameAutoplay : public ko::Component {
public:
    static constexpr int kFinger = 8;

    float lookMin = 0.4f, lookMax = 1.0f;  // seconds before it starts timing a new slider
    float timingSpread = 0.06f;            // standard deviation of the press, seconds

    static CardGameAutoplay& Attach();

    void Update() override;
    void OnDisable() override;

    int presses() const { return presses_; }

private:
    float Gauss();
    void Press();

    ko::SeededRandom rand_;
    int stageSeen_ = 0;  // 1 rotation, 2 strength
    double stageSince_ = 0;
    float look_ = 0;
    double pressAt_ = -1;
    bool fingerDown_ = false;
    float lastX_ = 0;
    bool hasLastX_ = false;
    int presses_ = 0;
};
