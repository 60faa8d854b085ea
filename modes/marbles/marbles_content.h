#pragma once
// The marble toss's content: the scene "Mode5_MarbleGame" (a sandy yard with wooden borders,
// the hole with its trigger, the shooting line, the camera's viewpoints, the HUD and the
// match simulator) and the marble and player templates.
#include "platform/engine/math.h"

namespace marbles_content {

inline const ko::Vector3 kHoleCentre{3.5f, 0, 0};
inline constexpr float kHoleRadius = 0.3f;
inline constexpr float kHoleDepth = 0.26f;
// The cup's lip: the sand dips toward the mouth from this radius, steeply enough that a
// marble stopping on it rolls in instead of sitting half over the hole.
inline constexpr float kLipRadius = 0.5f;
inline constexpr float kLipDrop = 0.06f;

}  // namespace marbles_content

void RegisterMarblesContent();
