#pragma once
// The humanoid's part meshes, each baked with its joint at the origin so a bone can carry its
// own mesh (no extra pivot objects). Built once per engine and shared through the resources.
#include "platform/render/mesh.h"

namespace ko::rigmeshes {

// Joint positions and part sizes of the standard figure (units, before the rig's height).
inline constexpr float kHipHeight = 0.42f;   // Body bone above the root
inline constexpr float kNeckHeight = 0.78f;  // Head bone above the Body bone
inline constexpr float kShoulderX = 0.37f;   // ArmL / ArmR beside the Body bone
inline constexpr float kShoulderY = 0.56f;   // ... and above it
inline constexpr float kLegX = 0.14f;        // LegL / LegR beside the root
inline constexpr float kLegTop = 0.36f;      // ... and above it

MeshPtr Body(float girth);
MeshPtr Head();
MeshPtr Eyes();
MeshPtr Arm();
MeshPtr Leg();

}  // namespace ko::rigmeshes
