#pragma once
// How a swipe becomes a shot, for both marble modes. The length of the swipe gives the power
// (half the screen height or more is full power, no length is a tenth of it); its turn away
// from the screen's up direction gives the shot's turn about the world vertical, positive to
// the right. A straight-up swipe shoots along world +x.
#include "platform/engine/math.h"

struct MarbleShot {
    float power = 0.1f;    // 0.1 .. 1
    float angle2D = 0.0f;  // degrees, -180 .. 180; negative: to the left
};

// `start` and `end` in screen pixels; `screenHeight` in pixels (a height of 0 counts as 1).
MarbleShot SwipeToShot(ko::Vector2 start, ko::Vector2 end, float screenHeight);

// The swipe (end minus start) a player makes for `shot`; the inverse of SwipeToShot for
// powers above the minimum.
ko::Vector2 SwipeForShot(const MarbleShot& shot, float screenHeight);

// The world direction a shot of `angle2D` leaves in: the x axis turned about the vertical.
ko::Vector3 ShotDirection(float angle2D);
