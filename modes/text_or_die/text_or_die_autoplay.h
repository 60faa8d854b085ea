#pragma once
// The quiz's built-in player: it waits for the question, takes a moment to "read" it, then
// taps the right answer's button on the screen, through the same input path as a finger.
#include "platform/engine/object.h"

class TextOrDieAutoplay : public ko::Component {
public:
    // Seconds between the question showing and the tap.
    float readSeconds = 1.2f;
    // A tap that somehow did not land (a panel in the way) is tried again after this long.
    float retrySeconds = 0.5f;

    int taps() const { return taps_; }

    void Update() override;

private:
    double questionSeenAt_ = -1;
    double lastTapAt_ = -1;
    int taps_ = 0;
};

// Adds the bot to the scene being played (after the quiz scene has loaded).
TextOrDieAutoplay& AttachTextOrDieAutoplay();
