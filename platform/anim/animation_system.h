#pragma once
// Advances every enabled animator once a frame, after the updates, routines and delayed calls
// (so parameters set there show in the same frame) and before the late updates (so a camera
// that follows a bone sees it posed). In a run that draws nothing only the animators whose
// pose the logic reads (Animator::poseRead) pose their rigs; the others follow their states.
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    void Add(Animator& animator);
    void OnTweens(float dt) override;
    // Animators that still exist (enabled or not).
    size_t animatorCount() const;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace ko
