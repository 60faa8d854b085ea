#pragma once
// The red light camera: behind and above the local runner, looking down the field along +x,
// easing after it. Until the runner exists it holds the view it was placed with.
#include "platform/engine/engine.h"

class CrossRoadCamera : public ko::Component {
public:
    ko::Ref<ko::Transform> target;  // empty: the local runner, once it exists
    // The runner stands in the lower half, the doll's lamp face stays in view from the start line.
    ko::Vector3 offset{-8.0f, 4.6f, 0};  // from the runner's feet
    float pitch = 22.0f;                 // degrees below the horizon
    float sideFollow = 0.85f;            // how much of the runner's sideways offset the camera takes
    float sharpness = 5.0f;              // per second; higher follows more tightly

    // Where the camera wants to be for a runner standing at `runner`.
    ko::Vector3 ViewPointFor(ko::Vector3 runner) const;

    void Start() override;
    void LateUpdate() override;

private:
    bool snapped_ = false;
};
