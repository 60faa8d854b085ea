#pragma once
// What happens to a quiz contestant when the round is decided for them, shared by the local
// player's figure and the simulated ones: a cheer on the platform, the platform sinking under
// a wrong answer, or the water sweeping the figure off towards the drain. Silent: a crowd of
// figures going under at once would be noise, so the local player's logic adds the sounds.
#include "platform/anim/animator.h"
#include "platform/engine/object.h"

namespace quiz_motion {

// Seconds a sinking platform takes to go under.
inline constexpr float kSinkSeconds = 0.9f;
// Seconds the current takes to carry a figure to the drain.
inline constexpr float kSweepSeconds = 1.8f;

void Cheer(ko::Animator* animator);
// The platform drops `depth` units with the figure on it; the figure flails as it goes.
void SinkPlatform(ko::Transform& platform, ko::Animator* animator, float depth);
// The figure leaves its platform and is carried, tumbling, to the drain at `hole`, where it
// goes under. `waterY` is the surface height now.
void SweepAway(ko::Transform& figure, ko::Animator* animator, ko::Vector3 hole, float waterY);
// A splash on the water surface.
void Splash(ko::Vector3 at);

}  // namespace quiz_motion
