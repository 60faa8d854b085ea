#pragma once
// A splash where a character hits the water: a burst of white and blue droplets from the
// scene's one splash emitter.
#include "platform/engine/math.h"

namespace tug_war_splash {

inline constexpr const char* kEmitterName = "Splash";

void At(ko::Vector3 position);

}  // namespace tug_war_splash
