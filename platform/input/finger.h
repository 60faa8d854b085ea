#pragma once
// A finger on the screen: the mouse is finger 0, touches are fingers 1, 2, ..., and the Space
// key presses finger kKeyboardFinger. Positions are screen pixels, (0, 0) at the bottom left.
#include <vector>

#include "platform/engine/math.h"

namespace ko {

inline constexpr int kMouseFinger = 0;
inline constexpr int kKeyboardFinger = -1;

struct Finger {
    int index = kMouseFinger;
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    Vector2 lastScreenPosition;  // where it was at the end of the previous frame
    double startTime = 0;        // unscaled seconds
    bool up = false;             // released (only in the finger-up, tap and swipe notifications)
    bool startedOverGui = false;
    bool drivesJoystick = false;

    // Movement this frame.
    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
    // Movement since it went down (a swipe's end minus its start).
    Vector2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }
    // The world point under where the finger went down, `depth` in front of the camera.
    Vector3 GetStartWorldPosition(float depth) const;
    Vector3 GetWorldPosition(float depth) const;
};

// The touching fingers of one frame and their mean movement in it.
struct Gesture {
    std::vector<Finger> fingers;
    Vector2 meanScreenDelta;
    Vector2 meanScreenPosition;
};

}  // namespace ko
