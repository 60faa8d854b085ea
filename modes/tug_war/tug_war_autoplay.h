#pragma once
// The built-in tug-of-war player. It watches the HUD's tapping bar as a player does (the
// marker riding on the power fill, the good window sliding along the bar) and taps the screen
// whenever the marker sinks toward the window's lower end, so the marker stays in the window.
// The taps go through the input system like a finger's.
#include "platform/engine/object.h"

class TugWarAutoplay : public ko::Component {
public:
    // The finger the bot taps with.
    static constexpr int kFinger = 7;
    // Where in the window the bot holds the marker: 0 its lower end, 1 its upper end.
    float aim = 0.45f;
    // A tap adds a tenth of the bar; the bot taps once the marker is this far below its aim.
    float slack = 30.0f;
    // A thumb does not tap faster than this.
    float minTapInterval = 0.12f;

    int taps() const { return taps_; }

    void Update() override;

private:
    double lastTapAt_ = -1;
    int taps_ = 0;
};

// Adds the bot to the tug-of-war scene being played.
TugWarAutoplay& AttachTugWarAutoplay();
