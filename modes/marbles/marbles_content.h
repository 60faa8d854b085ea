#pragma once
// The marble toss's content: the scene "Mode5_MarbleGame" (a sandy yard with wooden borders,
// the hole with its trigger, the shooting line, the camera's viewpoints, the HUD and the
// match simulator) and the marble and player templates.
#include "platform/engine/math.h"

namespace marbles_content {

inline const ko::Vector3 kHoleCentre{3.5f, 0, 0};
inline constexpr float kHoleRadius = 0.3f;
inline constexpr float kHoleDepth = 0.2f;

}  // namespace marbles_content

void RegisterMarblesContent();
