#pragma once
// The box areas of the red light field: the object's world position is the centre, its world
// scale (x, z) the size.
#include "platform/engine/engine.h"

namespace red_light {

// A uniform point of the box, half a unit above its centre's height.
ko::Vector3 RandomPointIn(const ko::Transform& area);

}  // namespace red_light
