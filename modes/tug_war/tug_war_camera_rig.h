#pragma once
// The object the camera rides on until the match is decided: it drifts after the rope a
// little, so a step of the rope reads both as the rope moving and as the view leaning into
// the pull.
#include "platform/engine/object.h"

class TugWarCameraRig : public ko::Component {
public:
    ko::Ref<ko::Transform> rope;
    // The local player's character: a seat far back on the rope pulls the view back with it,
    // so the player is never behind the tapping bar.
    ko::Ref<ko::Transform> focus;
    float follow = 0.45f;      // share of the rope's offset the rig takes
    float ease = 2.5f;         // how fast it catches up, per second
    float focusFrom = -11.0f;  // seats behind this (on the rope) move the view back
    float maxBack = 6.0f;

    void LateUpdate() override;
};
