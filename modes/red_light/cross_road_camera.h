#pragma once
// The red light camera: behind and above the local runner, looking down the field along +x,
// easing after it. Until the runner exists it holds the view it was placed with. Nearing the
// finish it draws back and lifts its gaze, so the doll's head never leaves the picture.
#include "platform/engine/engine.h"

class CrossRoadCamera : public ko::Component {
public:
    ko::Ref<ko::Transform> target;  // empty: the local runner, once it exists
    // The runner stands in the lower half, the doll's lamp face stays in view from the start line.
    ko::Vector3 offset{-8.0f, 4.6f, 0};  // from the runner's feet
    float pitch = 22.0f;                 // degrees below the horizon
    float sideFollow = 0.85f;            // how much of the runner's sideways offset the camera takes
    float sharpness = 5.0f;              // per second; higher follows more tightly
    // The doll's highest point: the camera looks up as far as it takes to keep it below `topLine`.
    ko::Ref<ko::Transform> watched;
    float topLine = 0.84f;   // viewport height the watched point stays under
    float minPitch = 9.0f;   // never flatter than this
    float finishX = 20.0f;   // where the runner is drawn back to `finishOffset`
    float closeFrom = 0.0f;  // runner x from which the camera starts drawing back
    ko::Vector3 finishOffset{-10.0f, 5.6f, 0};

    // Where the camera wants to be for a runner standing at `runner`.
    ko::Vector3 ViewPointFor(ko::Vector3 runner) const;
    // The pitch that keeps `watched` under the top line seen from `eye`.
    float PitchFor(ko::Vector3 eye) const;

    void Start() override;
    void LateUpdate() override;

private:
    bool snapped_ = false;
    float pitchNow_ = 0;
};
