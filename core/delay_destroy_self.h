#pragma once
// Destroys its own object, at once or after a delay; bound in scene or animation content.
#include "platform/engine/object.h"

class DelayDestroySelf : public ko::Component {
public:
    // Schedules DestroySelf once, `time` seconds from now.
    void DoDelayDestroy(float time);
    void DestroySelf();
};
