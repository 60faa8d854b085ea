#pragma once
// Eases the camera to a viewpoint (a placed scene object) and reports when it has arrived.
// Sits on the camera object; the modes hold it in a field named `cameraMotion`.
#include <functional>

#include "platform/engine/object.h"

class CameraMotionController : public ko::Component {
public:
    // Moves to `to`'s world position and turns the shortest way to its Euler angles, both
    // over `duration` seconds with a slow start, then calls `onCompleteCallback` (if any).
    // A running motion is not cancelled: both keep going to their ends.
    void DoMotion(ko::Transform& to, float duration, std::function<void()> onCompleteCallback = {});
};
