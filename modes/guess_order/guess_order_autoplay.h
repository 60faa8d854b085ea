#pragma once
// The built-in guess-the-order player. It watches and listens to the lamps (every flash, a
// light that restarts included), taps the start button when it shows, and once the camera
// is back on the buttons repeats what it saw, tap by tap, at a person's pace. Its taps are
// fingers on the screen over the buttons, through the same input path as a player's.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"

class GuessOrderAutoplay : public ko::Component {
public:
    static constexpr int kFinger = 7;

    // Seconds: before pressing start, before the first answer, between answers.
    float startDelayMin = 0.5f, startDelayMax = 1.1f;
    float firstTapMin = 0.45f, firstTapMax = 0.85f;
    float tapGapMin = 0.3f, tapGapMax = 0.6f;

    const std::vector<int>& seen() const { return seen_; }
    int taps() const { return taps_; }

    void Update() override;

private:
    void Watch();
    void TapAt(const ko::GameObject& target);
    float Draw(float lo, float hi) { return rand_.Range(lo, hi); }

    ko::SeededRandom rand_;
    std::vector<int> seen_;
    int flashes_[3] = {0, 0, 0};
    double startAt_ = -1;
    double tapAt_ = -1;
    int taps_ = 0;
};

// Adds the bot to the scene being played (after the guess-the-order scene has loaded).
GuessOrderAutoplay& AttachGuessOrderAutoplay();
