#pragma once
// The thirteen shapes pressed into the candies, as closed outlines in the candy's plane
// (x right, y the world's z), centred on the candy's middle, counter-clockwise, with their
// corners softened so the groove round them keeps its width.
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace candy_shapes {

inline constexpr int kShapeCount = 13;

struct Shape {
    std::string name;                  // what a player would call it
    std::vector<ko::Vector2> outline;  // the middle of the groove
};

// The shape of candy level `lv` (1..13); levels outside give the circle.
Shape ForLevel(int lv);

// Signed area of a closed outline: positive when counter-clockwise.
float SignedArea(const std::vector<ko::Vector2>& outline);
// The outline moved `distance` outwards (inwards when negative) along its corner normals.
std::vector<ko::Vector2> Offset(const std::vector<ko::Vector2>& outline, float distance);

}  // namespace candy_shapes
