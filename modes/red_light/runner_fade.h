#pragma once
// A simulated runner that stands between the camera and the local runner fades to a ghost,
// so the player never loses sight of their own figure in the crowd; so does one well behind
// the player, right under the camera, where it would only fill the bottom of the screen.
// In a run that draws nothing it does nothing.
#include "platform/engine/engine.h"
#include "platform/render/material.h"

class RunnerFade : public ko::Component {
public:
    ko::MaterialPtr material;  // the figure's own
    ko::Ref<ko::Transform> eyes;
    float ghostAlpha = 0.28f;
    float fadeSpeed = 8.0f;  // alpha per second

    // Whether a figure at `runner` hides any of a figure at `player` seen from `eye`.
    static bool Occludes(ko::Vector3 eye, ko::Vector3 player, ko::Vector3 runner);

    float alpha() const { return alpha_; }
    void LateUpdate() override;

private:
    float alpha_ = 1.0f;
    ko::Ref<ko::Transform> player_;
};
